#pragma once
// The scanner library's entry that the main window calls when the camera source changes
// (ordinal 5 of the TWAIN library). There is no TWAIN on Linux: it does nothing and answers 0.
int TwainSourceChanged();
