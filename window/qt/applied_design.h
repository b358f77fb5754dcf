// The design table (window_design.h) applied to the Qt window that the form file lays out: its caption and
// colours, each box's kind, name and width, and the fonts with their fallbacks.
#pragma once

#include <QWidget>

// On the window just made from the form file, before the form fills the boxes.
void ApplyDesign(QWidget* window);

// The window's small texts' font (the boxes', labels' and buttons'), for the tips and the message box.
QFont SongFontOf(const QWidget* window);
