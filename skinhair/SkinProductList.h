#pragma once
// The skin product lists "SkinE.dat" and their language twins in the skin data folder: one
// section per skin area with "total" and the products "1" .. total, each enciphered under the
// product lists' key. The analysis reads them; the product editor changes one area's list at a
// time and writes it back whole.
#include <QString>
#include <QStringList>

class CIni;

// The fixed key of the skin product lists.
inline constexpr char kSkinProductKey[] = "qorvundaple";

QString EncipherSkinProduct(const QString& text);
QString DecipherSkinProduct(const QString& stored);

// The stored (still enciphered) values of an area's list, in key order.
QStringList ReadStoredSkinProducts(const CIni& products, int area);
// The products of an area as texts.
QStringList ReadSkinProducts(const CIni& products, int area);

// Writes an area's list whole: "total" and the keys 1 .. N, and removes every numbered key above
// N. False when a write fails.
bool WriteStoredSkinProducts(CIni& products, int area, const QStringList& stored);

// The editor's changes to one area's stored list, by the row chosen (-1 for none). Each answers
// whether it changed the list; stored values move from row to row without being deciphered.
namespace SkinProductEdit {
// A new last row; nothing for an empty text.
bool Add(QStringList& stored, const QString& text);
// Replaces the chosen row (an empty text stores an empty value).
bool Edit(QStringList& stored, int row, const QString& text);
// A new row in the chosen row's place, which moves down with the rows below it.
bool Insert(QStringList& stored, int row, const QString& text);
bool Delete(QStringList& stored, int row);
// Exchange the chosen row with the one above (below); nothing at the top (bottom).
bool ShiftUp(QStringList& stored, int row);
bool ShiftDown(QStringList& stored, int row);
} // namespace SkinProductEdit
