/*
 * Declares the Step 1 services that work on the template library. The class keeps no state of its
 * own: the library, the document and the widgets come with each call, so one object can serve
 * several windows.
 */
#pragma once

#include "LibraryServices.h"

// The template library's side of Step 1 for the documents: the filtered
// template lists and the template page and cover flow of each window.
class LibraryStep1Views : public LibraryStep1Services {
public:
    // Takes what the library has listed at the time of the call, so a later call can return more.
    TemplateList filteredByProject(TemplatesManagerInterface *library, const QString &category,
                                   const QString &project) override;
    std::shared_ptr<OneTemplateInterface> findByFileName(TemplatesManagerInterface *library,
                                                         const QString &name) override;
    QString templateTitle(const std::shared_ptr<OneTemplateInterface> &item) override;
    QString templatePath(const std::shared_ptr<OneTemplateInterface> &item) override;
    std::shared_ptr<OneTemplateInterface> templateOfPackage(const QString &path,
                                                            TemplatesManagerInterface *library) override;
    std::shared_ptr<OneTemplateInterface> templateByTitle(TemplatesManagerInterface *library, const QString &title,
                                                          const QString &category) override;
    // The two places become the parents of the views made; list and preview may be null.
    void makeStep1Views(Document *document, QWidget *listPlace, QWidget *previewPlace, QWidget *backdrop,
                        Step1TemplateListViewInterface **list, MyOpenGLViewInterface **preview) override;
};
