#pragma once
// Sole ownership of a FreeImage bitmap: the picture is unloaded when its holder goes.
#include <memory>

struct FIBITMAP;

// Registers FreeImage's format plugins once; every load, save or format look-up needs them.
// Safe to call from any thread, any number of times.
void InitialiseFreeImage();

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
