#pragma once
// A one-line edit's text centred as a Windows edit centres it: on the line of the edit's own
// font, whatever fonts draw its characters. Qt centres the line as laid out, taller when a
// Chinese or Korean font stands in for characters the edit's font lacks, yet draws the text on
// the baseline of the edit's font: such a text sat up against the top border, out of line with
// the Latin text and numbers beside it.
class QLineEdit;

// Keeps the edit's text there from now on, through changes of size, font and style; the edit's
// horizontal alignment stays. Calling it again on the same edit does nothing more.
void CentreTextOnOwnFont(QLineEdit* edit);
