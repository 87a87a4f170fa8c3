#pragma once
// Notes for the program's run log from the layers below it: what a layer did otherwise than it
// was asked, which the user sees nowhere else (a PDF written without its text maps mended). The
// program hands in a sink that writes its run log once the log has started; without one, a note
// goes to stderr.
#include <QString>
#include <functional>

using NoteSink = std::function<void(const QString& note)>;

// Where notes go from now on: to sink, or to stderr when it is empty. Any thread may call both.
void SetNoteSink(NoteSink sink);
void Note(const QString& note);
