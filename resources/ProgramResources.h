#pragma once
// The program's Qt resources (pictures, icons, the HTML template) and how resource ids name them.
//
// The resource file is compiled into the static resources library, whose linker would otherwise
// leave it out: call InitProgramResources() once before the first resource is read. The
// program's main(), the tests' main() and tools/screenshot do.
#include <QString>

void InitProgramResources();

// ":/<type>/<id>", the alias each file has in resources.qrc: ResourcePath("PNG", 141) is
// ":/PNG/141". Named resources the same way: ResourcePath("HTML", "IDR_LISTITEM").
QString ResourcePath(const QString& type, int id);
QString ResourcePath(const QString& type, const QString& name);
