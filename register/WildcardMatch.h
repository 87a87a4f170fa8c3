#pragma once
// The client search's pattern rule: "*" stands for any run of characters (the empty one too) and
// "?" for exactly one; every other character stands for itself, letter case included. Characters
// are code points, so a letter outside the Basic Multilingual Plane is one character, and
// nothing passes through an 8-bit code page, where a letter without a form would become "?".
#include <QStringView>

bool WildcardMatch(QStringView pattern, QStringView text);
