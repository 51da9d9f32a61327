#pragma once

class Step2Button;

// What the Step 2 panel buttons ask of the document they send their action
// to. The document implements it; a button without one never refuses a
// click.
class Step2ButtonDocument {
public:
    virtual ~Step2ButtonDocument() = default;

    // The document is shown read-only (an older version being viewed).
    virtual bool isInViewingMode() const = 0;
    // The window shows the versions browser.
    virtual bool isInVersionBrowser() const = 0;
    // Another panel button beside this one has a panel that is sliding.
    virtual bool isLeftAnimationInProcess(const Step2Button *button) const = 0;
};
