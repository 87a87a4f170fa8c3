#pragma once
// The PDF library's start and stop, called once each by the main window: at its start and at
// its exit. Converters are made only between the two.
void StartPdfLibrary();
void StopPdfLibrary();
