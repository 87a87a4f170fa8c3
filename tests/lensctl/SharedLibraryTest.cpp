// The built liblensctl.so itself, loaded the way a caller loads it.
#include "lensctl.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The eight C entry points, compared exactly against the library's dynamic symbols, so any extra
// or missing export fails.
const std::set<std::string> kExports = { "close_xu_handle", "create_xu_handle", "enum_devices",
    "enum_exit", "first_video_device", "get_property", "next_video_device", "set_property" };

bool MachineHasVideoNodes()
{
    // Any sysfs entry whose name begins with "video" counts as a real node, whose answers the
    // checks for a machine without a camera cannot predict.
    DIR* folder = opendir("/sys/class/video4linux");
    if (!folder)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(folder))
        found = found || std::strncmp(entry->d_name, "video", 5) == 0;
    closedir(folder);
    return found;
}

// The defined, global names of a 64-bit ELF file's dynamic symbol table.
std::set<std::string> DynamicExports(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes { std::istreambuf_iterator<char>(file), {} };
    std::set<std::string> names;
    // A file that is too short or not 64-bit yields an empty set, which fails the export
    // comparison.
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes[EI_CLASS] != ELFCLASS64)
        return names;
    // at checks that the range lies inside the file without overflowing, so headers that point
    // outside it throw rather than read past the buffer.
    auto at = [&](size_t offset, size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset)
            throw std::runtime_error("ELF file cut short");
        return bytes.data() + offset;
    };
    Elf64_Ehdr header;
    std::memcpy(&header, at(0, sizeof header), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&sections[i], at(header.e_shoff + i * header.e_shentsize, sizeof(Elf64_Shdr)),
            sizeof(Elf64_Shdr));
    }
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM)
            continue;
        // sh_link gives the string table holding the symbol names; sections.at throws on a bad
        // index.
        const Elf64_Shdr& strings = sections.at(section.sh_link);
        for (size_t i = 0; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym symbol;
            std::memcpy(
                &symbol, at(section.sh_offset + i * sizeof symbol, sizeof symbol), sizeof symbol);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            // Only symbols the library defines, with global or weak binding, count; imports and
            // locals are skipped.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)
                || symbol.st_name >= strings.sh_size)
                continue;
            const char* name = at(strings.sh_offset + symbol.st_name, 1);
            // strnlen is bounded by the rest of the string table, so a name with no terminator
            // stops at the table's end.
            names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
        }
    }
    return names;
}

TEST(SharedLibrary, ExportsExactlyTheEightFunctions)
{
    EXPECT_EQ(DynamicExports(LENSCTL_LIBRARY), kExports);
}

TEST(SharedLibrary, LoadsAndAnswersWithoutACamera)
{
    void* library = dlopen(LENSCTL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : kExports) {
        SCOPED_TRACE(name);
        EXPECT_NE(dlsym(library, name.c_str()), nullptr);
    }
    // The two names resolve to one address, so first_video_device is an alias of enum_devices.
    EXPECT_EQ(dlsym(library, "first_video_device"), dlsym(library, "enum_devices"));

    using Call = HRESULT (*)();
    using Property = HRESULT (*)(uint32_t, uint32_t, void*);
    const auto get = reinterpret_cast<Property>(dlsym(library, "get_property"));
    uint8_t data[2] = {};
    // Before any enumeration there is no handle, so this returns E_HANDLE on any machine.
    EXPECT_EQ(get(1, 2, data), E_HANDLE);

    // Real video nodes would change what the enumeration returns, so the rest of the test is
    // skipped there.
    if (MachineHasVideoNodes()) {
        dlclose(library);
        GTEST_SKIP() << "this machine has video devices";
    }
    EXPECT_EQ(reinterpret_cast<Call>(dlsym(library, "enum_devices"))(), S_FALSE);
    EXPECT_EQ(reinterpret_cast<Call>(dlsym(library, "create_xu_handle"))(), E_POINTER);
    EXPECT_EQ(reinterpret_cast<Call>(dlsym(library, "next_video_device"))(), E_FAIL);
    reinterpret_cast<void (*)()>(dlsym(library, "close_xu_handle"))();
    reinterpret_cast<void (*)()>(dlsym(library, "enum_exit"))();
    EXPECT_EQ(dlclose(library), 0);
}

} // namespace
