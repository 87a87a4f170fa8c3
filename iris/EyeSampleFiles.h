#pragma once
// The eye samples that come with the program, in the data folder:
// - the catalogue "EyeSamples.ini": a section per language ("ESamples", "TSamples", ...) with
//   "total" and the keys 1..total naming the sample files;
// - a sample file: [Samples] "name" and "total" (the entries); a section per entry, numbered
//   from 1, with "content1" (the title and first line), "line" (the number of text lines
//   "content1".."content<line>"), "total" (its pictures) and the keys 1..total naming them.
// Every name is a file of the data folder itself. Reading never creates a file: a missing file
// reads as empty, as a missing key does.
#include <QString>

class CIni;

// The catalogue's section of a language index ("ESamples" for 0 and every unknown index).
QString EyeSampleSection(int language);

// Points ini at the file when one is there, and at nothing otherwise.
void OpenForReading(CIni& ini, const QString& path);

// dataFolder + "/" + name, or an empty text when name could leave the data folder.
QString DataFolderFile(const QString& dataFolder, const QString& name);

// A count stored under key in section (the numbered keys 1..count live in the same section),
// bounded by the keys the section holds, so a damaged count cannot run to millions.
int KeyBoundedCount(const CIni& ini, const QString& section, const QString& key);

// A sample file's entry count ([Samples] "total"), bounded by the sections the file's size can
// hold.
int EntryCount(const CIni& sampleFile);

// The text of an entry: "content1".."content<lines>", each ended by CR LF.
QString EntryText(const CIni& sampleFile, const QString& section, int lines);
