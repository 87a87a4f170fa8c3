#pragma once
// Sole ownership of a FreeImage bitmap: the picture is unloaded when its holder goes.
#include <memory>
#include <string>
#include <vector>

struct FIBITMAP;

// Registers FreeImage's format plugins once; every load, save or format look-up needs them.
// Safe to call from any thread, any number of times.
void InitialiseFreeImage();

// The messages FreeImage's plugins give on this thread while one of these lives (libjpeg's
// warnings on a cut file, libpng's errors): how a decoder says that it met damage, even when it
// hands back a picture. FreeImage has one message handler for the whole process and pictures are
// decoded on several threads at once, so each thread collects its own. Nested ones each collect
// only their own time.
class FreeImageMessages
{
public:
    FreeImageMessages();
    ~FreeImageMessages();
    FreeImageMessages(const FreeImageMessages&) = delete;
    FreeImageMessages& operator=(const FreeImageMessages&) = delete;

    const std::vector<std::string>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    friend struct FreeImageMessageSink;
    FreeImageMessages* m_outer = nullptr;
    std::vector<std::string> m_messages;
};

class FreeImageBitmap
{
public:
    FreeImageBitmap() = default;
    explicit FreeImageBitmap(FIBITMAP* bitmap)
        : m_bitmap(bitmap)
    {
    }

    FIBITMAP* get() const { return m_bitmap.get(); }
    // Hands the picture to the caller, who unloads it.
    FIBITMAP* release() { return m_bitmap.release(); }
    void reset(FIBITMAP* bitmap = nullptr) { m_bitmap.reset(bitmap); }
    explicit operator bool() const { return m_bitmap != nullptr; }

private:
    struct Unload
    {
        void operator()(FIBITMAP* bitmap) const;
    };
    std::unique_ptr<FIBITMAP, Unload> m_bitmap;
};
