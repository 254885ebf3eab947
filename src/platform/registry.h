#pragma once
// A read-only registry: typed values under a root and a case-insensitive key
// path, kept in a small JSON file of ours.
//
// The file (KROVEL_REGISTRY, else <AppConfigLocation>/registry.json, or the
// path given to setRegistryFile) looks like this:
//
//   { "HKEY_LOCAL_MACHINE": {
//       "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO": {
//         "PATH": { "type": 1, "text": "/usr/bin/gnome-system-monitor" } } } }
//
// A value holds its type and exactly one of:
//   "text":   a string, stored as its UTF-8 bytes followed by a NUL, as a
//             text value is normally stored;
//   "number": a 32-bit number, stored as four bytes, lowest first;
//   "bytes":  hexadecimal digits (blanks allowed), stored exactly as given:
//             an empty string is a value of size 0, "41 42" a text without
//             its NUL.
//
// When the file does not exist the registry holds, in memory only, the two
// entries that locate a system monitor (the first of gnome-system-monitor,
// xfce4-taskmanager, ksysguard, lxtask found on PATH): its full path and its
// folder. Nothing is ever written.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

using RegistryRoot = std::uint32_t;
constexpr RegistryRoot HKEY_LOCAL_MACHINE = 0x80000002u;

constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_DWORD = 4;

// Access rights asked for when a key is opened.
constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_WRITE_RIGHTS = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;

struct RegistryValue {
    std::uint32_t type = 0;
    QByteArray data;
};

// An open key: a snapshot of its values taken when it was opened.
class RegistryKey {
public:
    std::optional<RegistryValue> value(const QString& name) const;  // name is case-insensitive

private:
    friend std::optional<RegistryKey> openRegistryKey(RegistryRoot, const QString&, std::uint32_t);
    QHash<QString, RegistryValue> m_values;  // by case-folded name
};

// Opens the key keyPath under root. The registry is read-only: a request
// for any write right is refused, as is an unknown root or key.
std::optional<RegistryKey> openRegistryKey(RegistryRoot root, const QString& keyPath,
                                           std::uint32_t access);

// Called with the access rights each openRegistryKey asks for, refused or
// not, while one is installed; an empty hook removes it. The program installs
// none; tests install one to see what the program asks for.
using RegistryAccessHook = std::function<void(std::uint32_t access)>;
void setRegistryAccessHook(RegistryAccessHook hook);

// The file read; an empty path restores the default (KROVEL_REGISTRY or the
// application's configuration folder).
void setRegistryFile(const QString& path);
QString registryFile();

}  // namespace platform
