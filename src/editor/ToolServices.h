#pragma once

#include <memory>

class BaseFrame;
class TemplatesManagerInterface;
class workView;

// What the canvas tool's commands ask of the panels and the asset libraries
// beyond the libraries' preview runs: the Power Text panel, re-reading a
// library's index, deleting its previews, and the clip-art export and
// import. The panels and library code install one object for the run;
// until then the commands that need it do nothing.
class ToolServices {
public:
    virtual ~ToolServices() = default;

    // The shared Power Text panel shows the frame of the canvas and comes
    // to the front.
    virtual void showPowerTextPanel(BaseFrame *frame, workView *canvas) = 0;
    // The library reads its index again.
    virtual void readTemplates(TemplatesManagerInterface *library) = 0;
    // The library deletes its package previews (or its label-shape
    // previews) and then runs its finish operation.
    virtual void deletePreviews(TemplatesManagerInterface *library, bool designElementPreviews) = 0;
    virtual void optimizeExtractClipparts() = 0;
    virtual void optimizeInsertClipparts() = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<ToolServices> services) { slot() = std::move(services); }
    static std::shared_ptr<ToolServices> installed() { return slot(); }

private:
    static std::shared_ptr<ToolServices> &slot()
    {
        static std::shared_ptr<ToolServices> services;
        return services;
    }
};
