#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

// The questions a document puts to the user: alerts, and the file dialogs
// that choose where to save and what to open. Tests answer them with
// functions of their own.
struct DocumentPrompts {
    // Shows an alert with the message, the text and the QarAlert button
    // flags; the number of the button pressed (1, 2 or 3).
    std::function<int(QWidget *window, const QString &message, const QString &text, int buttons)> alert;
    // Shows an alert with two buttons of these titles, the first the
    // default; the number of the button pressed (1 or 2).
    std::function<int(QWidget *window, const QString &message, const QString &first, const QString &second)>
        choice;
    // The package path to save to; empty when the user cancels.
    std::function<QString(QWidget *window, const QString &suggestedPath)> savePath;
    // The packages to open; empty when the user cancels.
    std::function<QStringList(QWidget *window)> openPaths;
    // Runs the prepared Export dialog; true when the user chose a location.
    std::function<bool(QFileDialog *panel)> exportPanel;
    // The name of a new template; empty when the user cancels.
    std::function<QString(QWidget *window)> templateName;

    // The installed prompts (the program's own dialogs until replaced).
    static DocumentPrompts &current();
    // Puts the program's own dialogs back.
    static void reset();
};
