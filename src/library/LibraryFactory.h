#pragma once

#include "LibraryFactoryInterface.h"

// Makes the three asset libraries and the window-less document content
// that renders their previews, for GlobalFun's accessors.
class LibraryFactory : public LibraryFactoryInterface {
public:
    // With inBackground the template library reads its folders on a thread
    // of its own and lists what it finds as it comes (the program's start
    // does not wait for a large library); otherwise it is complete at once.
    explicit LibraryFactory(bool inBackground = false)
        : m_inBackground(inBackground)
    {
    }
    std::shared_ptr<TemplatesManagerInterface> initWithTmpl() override;
    std::shared_ptr<TemplatesManagerInterface> initWithImage() override;
    std::shared_ptr<TemplatesManagerInterface> initWithShape() override;
    std::shared_ptr<PreviewDocumentInterface> makeDocElementEmpty() override;

    // Removes what library writes cut short at an earlier run left in the
    // user's data folder, then installs the factory, the preview maker and maintenance tools of the
    // document contents, the category sheet of new packages, the canvas
    // tool's library services (unless others are installed), the image store's access to the library images and
    // the first template category of new documents, for the run.
    static void install(bool scanInBackground = false);
    // Takes them out again.
    static void uninstall();

private:
    bool m_inBackground;
};
