#pragma once
// The resource file of the common controls (pictures by id under ":/PNG/", HTML templates under
// ":/HTML/") lives in a static library, so it must be registered before its first use. The
// controls that read it call this themselves; anything else that reads those paths calls it
// first. Safe to call any number of times.
void InitControlsResources();
