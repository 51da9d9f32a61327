#pragma once

class QDialog;
class QWidget;

// Where the program's dialogs appear: as a sheet, window-modal over a window
// (the application's main window unless one is given), or as a free
// application-modal window.
class DialogHost {
public:
    DialogHost() = delete;

    // The window a sheet goes on when the caller names none: the modal
    // window in front, else the active window, else the first visible
    // top-level window. Null when there is none; never the dialog itself.
    static QWidget *mainWindow(const QDialog *dialog);

    // Puts the dialog over the window (the main window when it is null),
    // window-modal.
    static void attachAsSheet(QDialog *dialog, QWidget *window);
    // Makes the dialog a free, application-modal window.
    static void attachAsFree(QDialog *dialog);
};
