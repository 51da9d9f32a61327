#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

// The controls the Export dialog adds below its own: the format pop-up and
// the check box that exports the Background layer alone.
class ExportAccessoryView : public QWidget {
    Q_OBJECT
public:
    explicit ExportAccessoryView(QWidget *parent = nullptr);

    QComboBox *formatPopup() const { return m_formatPopup; }
    QCheckBox *backgroundOnly() const { return m_backgroundOnly; }

private:
    QComboBox *m_formatPopup;
    QCheckBox *m_backgroundOnly;
};
