#pragma once

class QWidget;

// Clearing a view and switching its controls off or on.
namespace ViewClear {
// Takes every subview out of the view. Without a keeper the subviews are
// deleted (once control returns to the event loop); with one they are
// hidden and handed to the keeper, which then owns them.
void clearSubviews(QWidget *view, QWidget *keeper = nullptr);
// Disables every control inside the view, at every depth.
void disableSubviews(QWidget *view);
// Enables every control inside the view, at every depth.
void enableSubviews(QWidget *view);
} // namespace ViewClear
