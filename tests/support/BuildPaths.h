#pragma once
// Paths of this checkout and its build that tests read from. Only the build's generated
// BuildPaths.cpp holds them, so every test source compiles to the same object in every checkout
// and the compiler cache can serve it to all of them.
#include <QString>

// The installation data's readable sources (data/files), with the language files.
QString DataSourceFolder();
// The data generator program.
QString DatagenProgram();
// A stand-in for FreeImage that lacks one of the functions the program calls (tests/standins).
QString FreeImageStandIn();
// The same stand-in lacking instead FreeImage_Save, which only tests and benchmarks call.
QString FreeImageLackingSave();
// A stand-in for libcrypto that lacks the key derivation the password records need.
QString CryptoStandIn();
