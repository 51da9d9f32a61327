#pragma once

#include <memory>

// What the preferences panel asks of every open document. The document layer
// implements it and installs one object for the run; until then (and in
// programs without documents) the panel has nobody to tell.
class OpenDocumentsInterface {
public:
    virtual ~OpenDocumentsInterface() = default;

    // Each open document redraws its canvas and refreshes its information panels.
    virtual void refreshWorkViews() = 0;
    // Each open document takes the backdrop index and image of the preferences.
    virtual void updateBackgroundImages() = 0;
    // Each open document shows or hides the layers around a selected
    // background layer as the preferences now say.
    virtual void updateBackgroundLayers() = 0;
    // No document autosaves until resumeAutosave().
    virtual void pauseAutosave() = 0;
    // Each open document drops its autosave timer and, when the preferences'
    // interval is positive, starts a new one with that interval.
    virtual void resumeAutosave() = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<OpenDocumentsInterface> documents) { slot() = std::move(documents); }
    static std::shared_ptr<OpenDocumentsInterface> installed() { return slot(); }

private:
    static std::shared_ptr<OpenDocumentsInterface> &slot()
    {
        static std::shared_ptr<OpenDocumentsInterface> documents;
        return documents;
    }
};
