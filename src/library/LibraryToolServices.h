#pragma once

#include "ToolServices.h"

// What the canvas tool's library commands ask of the asset libraries:
// reading a library's index again, deleting its previews, and the clip-art
// exchange. The Power Text panel is not the libraries' to show: the panels
// install their own services, built on these, once they exist.
class LibraryToolServices : public ToolServices {
public:
    void showPowerTextPanel(BaseFrame *frame, workView *canvas) override;
    void readTemplates(TemplatesManagerInterface *library) override;
    void deletePreviews(TemplatesManagerInterface *library, bool designElementPreviews) override;
    void optimizeExtractClipparts() override;
    void optimizeInsertClipparts() override;
};
