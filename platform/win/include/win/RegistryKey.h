#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win {

class StandInStore;

// One key of the system registry. This machine's registry is the stand-in store, kind "registry":
// a key is the record named after its hive and path ("HKEY_CURRENT_USER\Software\Valve\Steam"),
// its values are the record's fields (value name -> UTF-8 text; "" names the default value). A
// string is stored as its text; a 32- or 64-bit number as "\x1f" "dword:" or "qword:" and the
// number in decimal, and a string that itself begins with "\x1f" as "\x1f" "sz:" and the text, so
// every stored text reads back as the type it was written with. A key exists when its record does or when a record lies
// below it. Key names compare ignoring letter case, as the system's do; the registry views are one view here.
//
// Threads: one key is used by one thread; keys of any thread may be open at once (the store
// locks each access). Store failures (a malformed records file) read as a missing key or value.
class RegistryKey {
public:
    enum Hive { LocalMachine = 0, CurrentUser = 1 };
    enum View { View64 = 0, View32 = 1, DefaultView = 2 };
    struct Info {
        std::size_t subKeys = 0;
        std::size_t longestSubKeyName = 0; // in characters
    };

    // Keys of `store`; none: the store in its default folder.
    explicit RegistryKey(std::shared_ptr<StandInStore> store = nullptr);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key; a hive other than 0 or 1 has no root. `writable` asks for all access.
    bool open(int hive, const std::wstring& subKey, bool writable, int view);
    // Opens the key, making it (and its parents) when missing; always writable.
    bool create(int hive, const std::wstring& subKey);
    bool isOpen() const { return opened; }
    void close();

    // False (and an empty text) when the key is not open, has no such value or the value is a
    // number.
    bool readString(const std::wstring& valueName, std::wstring& value) const;
    // The value's bytes as the system keeps them (a number in 4 or 8 little-endian bytes, a string
    // in UTF-16 with its closing NUL), whatever its type: false when they do not fit; fewer bytes
    // fill only the low bytes of `value`, the others keep what the caller put there.
    bool readDword(const std::wstring& valueName, std::uint32_t& value) const;
    bool readQword(const std::wstring& valueName, std::uint64_t& value) const;
    bool hasValue(const std::wstring& valueName) const;

    // Writing needs a key opened writable; false otherwise or when the store refuses.
    bool writeString(const std::wstring& valueName, const std::wstring& value);
    bool writeDword(const std::wstring& valueName, std::uint32_t value);
    bool writeQword(const std::wstring& valueName, std::uint64_t value);
    // A list of strings (REG_MULTI_SZ; stored as "\x1f" "multi_sz:" and the strings joined by
    // line breaks, so no string holds one). readString does not read it.
    bool writeMultiString(const std::wstring& valueName, const std::vector<std::wstring>& values);
    // The value's size in bytes as the system keeps it; nothing when the key is closed or the
    // value is missing.
    std::optional<std::size_t> valueSize(const std::wstring& valueName) const;
    bool deleteValue(const std::wstring& valueName);
    // As writeDword and writeQword, but throwing: std::logic_error "Registry key is not opened"
    // on a closed key, std::runtime_error "Cannot set DWORD '<name>' (error 5)" (QWORD alike) when
    // the key was opened for reading (access denied) or the store refuses (error 1021, the
    // system's "cannot write the registry").
    void setDword(const std::wstring& valueName, std::uint32_t value);
    void setQword(const std::wstring& valueName, std::uint64_t value);
    std::optional<Info> queryInfo() const;
    // The subkey at `index` in the system's order (sorted here); nothing past the end or when the
    // name is longer than `maxNameLength` characters.
    std::optional<std::wstring> subKeyName(std::size_t index, std::size_t maxNameLength) const;
    // The key's value names in the system's order; empty when the key is not open.
    std::vector<std::wstring> valueNames() const;

    // The store kind and the record name of a key ("HKEY_LOCAL_MACHINE\..." or
    // "HKEY_CURRENT_USER\..."); empty for a hive without a root.
    static constexpr const char* storeKind = "registry";
    static std::string recordName(int hive, const std::wstring& subKey);

private:
    // The stored text of the value; nothing when the key is closed or has no such value.
    std::optional<std::string> storedValue(const std::wstring& valueName) const;
    // The system error of writing `text` under the value name (0 on success, 5 when the key is not
    // writable, 1021 when the store refuses); `text` empty with `remove` deletes the value.
    int storeValue(const std::wstring& valueName, const std::string& text, bool remove = false);
    template <typename Number> bool readNumber(const std::wstring& valueName, Number& value) const;

    // The stored record names of this key's subkeys' paths, each the part below this key.
    std::vector<std::string> namesBelow() const;
    std::optional<std::string> storedName() const;

    std::shared_ptr<StandInStore> store;
    std::string name; // the record name asked for
    bool opened = false;
    bool writable = false;
};

} // namespace win
