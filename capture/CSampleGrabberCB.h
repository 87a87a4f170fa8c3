#pragma once
// The two frame grabbers of the capture graph: g_previewGrabber on the preview branch,
// g_stillGrabber on the still branch. On the preview they apply the colour gain and draw the
// alignment overlays into each frame shown; on request they write one frame to the image
// capture file, post-process it, and raise their ready flag.
//
// BufferCB runs on the graph's streaming thread; everything else on the GUI thread. The flags
// the two threads share are atomics: a flag is set or cleared whole, and a reader that sees
// ready also sees the finished file. The file path is handed out as a copy under a lock. A
// picture is written to memory and put in place whole (ImageFiles.h), and a grabber does not
// replace its picture while it waits to be taken.
#include "platform/image/FreeImageBitmap.h"
#include "platform/video/SampleGrabber.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

struct FIBITMAP;

// The gain of one channel: 255 / reference x value in single precision, clamped to 0..255 and
// truncated. A reference of 0 or less leaves the channel as it is.
using GainTable = std::array<std::uint8_t, 256>;
GainTable MakeGainTable(float reference);

class CSampleGrabberCB : public ISampleGrabberCB
{
public:
    CSampleGrabberCB() = default;

    HRESULT SampleCB(double sampleTime, void* sample) override;
    HRESULT BufferCB(double sampleTime, unsigned char* buffer, long length) override;

    // The frames' width and height, written by the capture engine's format steps.
    std::atomic<int> m_nWidth { 0 };
    std::atomic<int> m_nHeight { 0 };
    // 0: frames are 24-bit pixels; 1: frames are JPEG pictures.
    std::atomic<int> m_nFormatKind { 0 };
    std::atomic<bool> m_bTakeNext { false };
    std::atomic<bool> m_bWriteEvery { false };
    std::atomic<bool> m_bReady { false };
    std::atomic<bool> m_bAccepted { false };
    std::atomic<bool> m_bCircleOverlay { false };
    std::atomic<bool> m_bCrossOverlay { false };
    std::atomic<bool> m_bGainPerFrame { false };
    std::atomic<bool> m_bGainAtSave { false };
    std::atomic<bool> m_bResave { false };
    std::atomic<bool> m_bZoomAtSave { false };
    std::atomic<float> m_fZoomFactor { 1.0f };
    std::atomic<float> m_fRedReference { 255.0f };
    std::atomic<float> m_fGreenReference { 255.0f };
    std::atomic<float> m_fBlueReference { 255.0f };

    // The image capture file: the name set, or the one last written, whose extension follows
    // the format of what was written (".jpg" for a JPEG picture, ".bmp" for pixels).
    QString FilePath() const;
    void SetFilePath(const QString& path);
    // The name a picture of a format kind is written under.
    static QString FileNameForKind(const QString& path, int kind);

    // Writes a frame of length bytes as the image capture file (a BMP file of the pixels, or the
    // JPEG picture as it is) and post-processes it: gain, crop. False when nothing was written.
    bool WriteImageFile(const unsigned char* buffer, long length, int width, int height);

    // The frame gain, in place: width x height pixels of blue, green, red.
    static void ApplyGain(
        unsigned char* buffer, int width, int height, float red, float green, float blue);
    // The alignment circle (pure blue) and the centre cross (inverted bands), in place.
    static void DrawCircle(unsigned char* buffer, int width, int height);
    static void DrawCross(unsigned char* buffer, int width, int height);
    // The gain on a picture: palette pictures through their palette, 24- and 32-bit pictures
    // pixel by pixel; others are left.
    static void ApplyGainToBitmap(FIBITMAP* bitmap, float red, float green, float blue);
    // The centre of the picture magnified by factor, at the picture's size; null for a picture
    // without pixels or a factor that crops nothing sensible.
    static FreeImageBitmap ZoomCropBitmap(FIBITMAP* bitmap, float factor);
    // The 54 bytes in front of the pixels of a 24-bit BMP file with rows of padded bytes.
    static std::array<unsigned char, 54> BmpHeader(int width, int height, std::uint32_t pixelBytes);

private:
    mutable std::mutex m_pathMutex;
    QString m_strSetPath = QStringLiteral("./temp.bmp"); // as set; each write names its own
    QString m_strFilePath = QStringLiteral("./temp.bmp");
};

extern CSampleGrabberCB g_previewGrabber;
extern CSampleGrabberCB g_stillGrabber;
