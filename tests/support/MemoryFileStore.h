// A file store in memory for the profile layer's tests: files are texts by path, every call is
// logged, and files can be made unusable or replacements made to fail.
#pragma once

#include "app/FileStore.h"

#include <map>
#include <set>
#include <string>

namespace tarvello::test {

class MemoryFileStore final : public FileStore {
public:
    // The files' texts; a path that is not here is missing.
    std::map<std::string, std::string> texts;
    // Paths where something stands that reads as Unusable and cannot be replaced.
    std::set<std::string, std::less<>> unusable;
    // Every replacement fails, changing nothing.
    bool failReplacements = false;
    // The calls in order, "lock, read to replace, replace, unlock"; the lock's release is
    // "unlock". Empty when the store was not used.
    std::string log;
    // How many replacements were asked for, whether or not they succeeded.
    int replacements = 0;
    // The line break of a new file on the system this store stands for.
    std::string newLineBreak = "\n";

    std::string_view lineBreak() const override { return newLineBreak; }

    FileContent readFile(const std::string& file, Purpose purpose) override
    {
        note(purpose == Purpose::Replace ? "read to replace" : "read");
        if (unusable.contains(file))
            return {FileContent::State::Unusable, {}};
        const auto found = texts.find(file);
        if (found == texts.end())
            return {FileContent::State::Missing, {}};
        return {FileContent::State::Read, found->second};
    }

    bool replaceFile(const std::string& file, std::string_view text) override
    {
        note("replace");
        ++replacements;
        if (failReplacements || unusable.contains(file))
            return false;
        texts[file] = std::string(text);
        return true;
    }

    std::unique_ptr<Lock> lockWriters(const std::string&) override
    {
        note("lock");
        return std::make_unique<HeldLock>(*this);
    }

private:
    class HeldLock final : public Lock {
    public:
        explicit HeldLock(MemoryFileStore& store) : m_store(store) {}
        ~HeldLock() override { m_store.note("unlock"); }

    private:
        MemoryFileStore& m_store;
    };

    void note(const char* call)
    {
        if (!log.empty())
            log += ", ";
        log += call;
    }
};

} // namespace tarvello::test
