// Windows paths as text: the UTF-8 form of every name Windows allows and back, the parts of a
// path, and where the file store puts a file named in a folder.
#include "win32/WindowsPaths.h"
#include "win32/Win32FileStore.h"

#include <gtest/gtest.h>

using namespace tarvello;

TEST(WindowsPaths, NamesGoToUtf8AndBackUnchanged)
{
    const struct {
        const wchar_t* wide;
        const char* utf8;
    } cases[] = {
        {L"C:\\Users\\ann\\tarvello.INI", "C:\\Users\\ann\\tarvello.INI"},
        {L"Bj\u00f8rn \u00c5se", "Bj\xc3\xb8rn \xc3\x85se"},
        {L"\u20ac", "\xe2\x82\xac"},
        {L"\xd83d\xde00", "\xf0\x9f\x98\x80"}, // a surrogate pair: one code point
        {L"a\xd800"
         L"b",
         "a\xed\xa0\x80"
         "b"}, // lone surrogates keep their code units
        {L"\xdc00\xd800", "\xed\xb0\x80\xed\xa0\x80"},
        {L"\xd800", "\xed\xa0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(narrowPath(c.wide), c.utf8);
        EXPECT_EQ(widenPath(c.utf8), c.wide);
    }
}

// Bytes that no UTF-8 sequence forms stand for U+FFFD each: a name handed in badly is still a
// name, never a crash or a read past the end.
TEST(WindowsPaths, BrokenUtf8BecomesReplacementCharacters)
{
    const struct {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"\xff", L"\xfffd"},
        {"a\xc3", L"a\xfffd"},                             // cut short at the end
        {"\xc0\xaf", L"\xfffd\xfffd"},                     // overlong '/'
        {"\xe2\x82", L"\xfffd\xfffd"},                     // cut short
        {"\xf4\x90\x80\x80", L"\xfffd\xfffd\xfffd\xfffd"}, // past U+10FFFF
        {"\x80x", L"\xfffdx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(widenPath(c.utf8), c.wide);
    }
}

TEST(WindowsPaths, PartsOfAPath)
{
    const struct {
        const wchar_t* path;
        std::size_t root;
        const wchar_t* parent;
        const wchar_t* fileName;
    } cases[] = {
        {L"C:\\a\\b", 3, L"C:\\a", L"b"},
        {L"C:\\a", 3, L"C:\\", L"a"},
        {L"C:\\", 3, L"C:\\", L""},
        {L"C:/a//b", 3, L"C:/a", L"b"},
        {L"C:a", 2, L"C:", L"a"},
        {L"\\a\\b", 1, L"\\a", L"b"},
        {L"a\\b", 0, L"a", L"b"},
        {L"a", 0, L"", L"a"},
        {L"", 0, L"", L""},
        {L"\\\\server\\share\\x\\y", 15, L"\\\\server\\share\\x", L"y"},
        {L"\\\\server\\share\\x", 15, L"\\\\server\\share\\", L"x"},
        {L"\\\\server\\share", 14, L"\\\\server\\share", L""},
        {L"\\\\?\\C:\\x\\y", 7, L"\\\\?\\C:\\x", L"y"},
        {L"\\\\?\\UNC\\srv\\sh\\x", 15, L"\\\\?\\UNC\\srv\\sh\\", L"x"},
        {L"\\\\.\\pipe\\x", 9, L"\\\\.\\pipe\\", L"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowPath(c.path));
        EXPECT_EQ(rootLength(c.path), c.root);
        EXPECT_EQ(parentPath(c.path), c.parent);
        EXPECT_EQ(fileNameOf(c.path), c.fileName);
    }
}

// A bare name goes into the folder with one separator; a name with a folder or a drive of its
// own is used as it is; without a folder a bare name is no file.
TEST(WindowsPaths, FileInAFolder)
{
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\Users\\ann\\AppData\\Roaming\\Tarvello", "tarvello.INI",
         "C:\\Users\\ann\\AppData\\Roaming\\Tarvello\\tarvello.INI"},
        {"C:\\cfg\\", "tarvello.INI", "C:\\cfg\\tarvello.INI"},
        {"C:/cfg/", "tarvello.INI", "C:/cfg/tarvello.INI"},
        {"C:\\", "tarvello.INI", "C:\\tarvello.INI"},
        {"C:", "tarvello.INI", "C:tarvello.INI"},
        {"C:\\Users\\Bj\xc3\xb8rn", "tarvello.INI", "C:\\Users\\Bj\xc3\xb8rn\\tarvello.INI"},
        {"C:\\cfg", "sub\\x.INI", "sub\\x.INI"},
        {"C:\\cfg", "sub/x.INI", "sub/x.INI"},
        {"C:\\cfg", "D:x.INI", "D:x.INI"},
        {"C:\\cfg", "\\\\server\\share\\x.INI", "\\\\server\\share\\x.INI"},
        {"", "D:\\x.INI", "D:\\x.INI"},
        {"", "tarvello.INI", ""},
        {"C:\\cfg", "", ""},
    };
    const Win32FileStore files;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(files.pathIn(c.folder, c.name), c.path);
    }
    EXPECT_EQ(joinPath(L"", L"x"), L"x");
}
