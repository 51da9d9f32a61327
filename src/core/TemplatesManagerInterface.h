#pragma once

#include <QString>

#include <functional>

class QObject;

// One asset library (templates, images or shapes) as the program-wide
// accessors see it: what renders its packages' previews, and the start of its
// background preview runs. The asset libraries implement it.
class TemplatesManagerInterface {
public:
    // Renders the previews of the package at the path.
    using PackageOperation = std::function<void(const QString &packagePath)>;
    // Told, on the main thread, when a background preview run ends.
    using FinishOperation = std::function<void(TemplatesManagerInterface *library)>;
    // Told, on the run's thread, when a background preview run starts.
    using StartOperation = std::function<void()>;
    // Told, on the main thread, each time a running scan has listed more
    // packages, and once more (finished) when it has ended.
    using ScanObserver = std::function<void(bool finished)>;

    virtual ~TemplatesManagerInterface() = default;

    // What renders a package's previews on demand.
    virtual void setCreatePreviewTarget(PackageOperation operation) = 0;
    // What renders previews during a background preview run.
    virtual void setProcessTarget(PackageOperation operation) = 0;
    // What is told when a background preview run ends.
    virtual void setProcessTargetFinish(FinishOperation operation) = 0;
    // What is told when a background preview run starts (before its first
    // package); a library without runs ignores it.
    virtual void setProcessTargetStart(StartOperation operation) { (void)operation; }
    // Start a background preview run on a new thread and return at once; the
    // pooled kind for the template library.
    virtual void processStartInThread() = 0;
    virtual void processStartInThreadPool() = 0;

    // Whether the library is still reading its folders: until then it lists
    // only the packages found so far.
    virtual bool isScanning() const { return false; }
    // Lists the rest of the library at once.
    virtual void waitForScan() {}
    // Tells the observer about the scan's progress while the context lives.
    virtual void observeScan(QObject *context, ScanObserver observer)
    {
        (void)context;
        (void)observer;
    }
};
