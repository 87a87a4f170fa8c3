#pragma once
// The six skin areas and the skin data files named after them. Every skin component (the skin
// page, capture, analysis, product list, questionnaire, treatment sheets) takes its area names,
// file stems and language codes from here.
//
// The skin data folder is the data folder's "skin"; catalogues, condition lists, product lists
// and treatment sheets lie directly in it, reference pictures in sub-folders of it.
#include <QString>

inline constexpr int kSkinAreaCount = 6;
inline constexpr int kNoSkinArea = -1;

enum SkinAreaIndex : int {
    kSkinForehead = 0,
    kSkinCanthus = 1,
    kSkinFace = 2,
    kSkinNose = 3,
    kSkinChin = 4,
    kSkinBody = 5,
};

struct SkinArea
{
    // Section of the product list, the condition list and the report keys ("ForeheadCondition");
    // also the area's default picture folder ("/Forehead/").
    const char* section;
    // Stem of the catalogue files ("ForeHeadE.ini"), of the report's picture key
    // ("ForeHeadImage") and of the questionnaire's pick keys ("ForeHead", "ForeHead2").
    const char* stem;
    // The area's word in the language file: [SkinDlg], [ImportImage], [SkinAnalysis],
    // [SkinProductDlg], [SkinCT] and [ReportViewDlg] all use it.
    const char* word;
};

// The area of an index 0..5; any other index gives the forehead.
const SkinArea& SkinAreaAt(int area);
bool IsSkinArea(int area);
// The area after and before, wrapping: body is followed by forehead.
int NextSkinArea(int area);
int PreviousSkinArea(int area);

QString SkinSection(int area);
QString SkinWord(int area);
// "/Forehead/" ...: joined to the skin data folder.
QString SkinPictureFolder(int area);

// Language indexes with files of their own: 0..13.
bool HasLanguageFiles(int language);

// dataFolder + "/skin".
QString SkinDataFolder(const QString& dataFolder);
// The area catalogue of a language: "ForeHeadE.ini", "CanthusSp.ini" ... (unknown index: E).
QString SkinCatalogueFile(const QString& dataFolder, int area, int language);
// "SkinConditionE.ini" ... (unknown index: E).
QString SkinConditionFile(const QString& dataFolder, int language);
// The product list "SkinE.dat" ... that the analysis reads (unknown index: E).
QString SkinProductFile(const QString& dataFolder, int language);
// The product list that the editor changes: none (an empty path) for an unknown index, so an
// editor never writes one language's products into another's list.
QString SkinProductEditorFile(const QString& dataFolder, int language);
// Treatment sheet 1..16 in the skin data folder: "ef<n>.ini" for language 0, "tf<n>.ini" for 1,
// "sf<n>.ini" for 2; none (an empty path) for any other language or number.
QString TreatmentSheetFile(const QString& skinFolder, int language, int sheet);
