#include "app/builtin/HotKeyTunnelKick.h"

#include "app/hotkey/HotKey.h"
#include "app/log/Log.h"

#include <win/ip_helper.h>
#include <win/tcp_close.h>

#include <QKeySequence>

#include <arpa/inet.h>

#include <vector>

namespace services {

namespace {

constexpr int qtShift = 0x2000000;
constexpr int qtCtrl = 0x4000000;
constexpr int qtAlt = 0x8000000;
constexpr int qtF1 = 0x01000030; // Qt::Key_F1; F2 to F35 follow it

std::string kickAddressText(std::uint32_t networkOrder)
{
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, &networkOrder, text, sizeof text);
    return text;
}

} // namespace

HotKeyTunnelKick::HotKeyTunnelKick(QObject* parent, std::function<std::uint32_t()> foregroundProcess)
    : TunnelKick(parent)
    , foreground(foregroundProcess ? std::move(foregroundProcess)
                                   : std::function<std::uint32_t()>(HotKey::foregroundProcessId))
{
}

HotKeyTunnelKick::~HotKeyTunnelKick() = default;

bool HotKeyTunnelKick::set_key_sequence(int keyCode, int keyModifiers)
{
    if (!enabled) {
        key_code = keyCode;
        modifiers = keyModifiers;
        return true;
    }
    return registerKeys(keyCode, keyModifiers);
}

bool HotKeyTunnelKick::set_enabled(bool on)
{
    if (on == enabled)
        return !on || hot_key_id != 0 || registerKeys(key_code, modifiers);
    enabled = on;
    if (!on) {
        delete hot_key;
        hot_key = nullptr;
        hot_key_id = 0;
        description.clear();
        return true;
    }
    return registerKeys(key_code, modifiers);
}

bool HotKeyTunnelKick::registerKeys(int keyCode, int keyModifiers)
{
    // The key is everything below the modifier flags: Qt's special keys (F5 is 0x01000034) have
    // bit 24 set, and their low 24 bits alone would name a digit or a letter.
    const int key = keyCode & 0x1ffffff;
    unsigned systemKey = 0;
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5a))
        systemKey = static_cast<unsigned>(key);
    else if (key >= qtF1 && key < qtF1 + static_cast<int>(HotKey::functionKeys))
        systemKey = HotKey::keyF1 + static_cast<unsigned>(key - qtF1);
    if (systemKey == 0) {
        LOG(warning,
            makeFormat("Cannot register the restart shortcut: key code %1% is no digit, capital letter or F1-F35")
                % key);
        return false;
    }
    unsigned systemFlags = 0;
    int qtFlags = keyModifiers & (qtShift | qtCtrl | qtAlt);
    if (qtFlags & qtShift)
        systemFlags |= HotKey::modShift;
    if (qtFlags & qtCtrl)
        systemFlags |= HotKey::modControl;
    if (qtFlags & qtAlt)
        systemFlags |= HotKey::modAlt;
    if (qtFlags == 0) {
        systemFlags = HotKey::modControl | HotKey::modAlt;
        qtFlags = qtCtrl | qtAlt;
    }
    const QString text = QKeySequence(key | qtFlags).toString(QKeySequence::NativeText);
    if (!hot_key) {
        hot_key = new HotKey(this);
        connect(hot_key, &HotKey::activated, this, [this](int id) {
            if (id != hot_key_id)
                return;
            try {
                closeProcessTcpConnections();
            } catch (const std::exception& e) {
                LOG(error, makeFormat("Failed to process native event %1%: %2%") % id % e.what());
            }
        });
    }
    // One hot key object for every change: a refused combination gives the earlier one back
    // under the id kept here.
    const int id = hot_key->bind(systemFlags, systemKey);
    if (id == 0)
        return false;
    key_code = keyCode;
    modifiers = keyModifiers;
    hot_key_id = id;
    description = text;
    Q_EMIT key_sequence_changed(key_code, modifiers, description);
    LOG(info, "Assigned new sequence for TunnelKick: " + description.toStdString());
    return true;
}

void HotKeyTunnelKick::closeProcessTcpConnections()
{
    const std::uint32_t processId = foreground();
    std::vector<std::uint8_t> buffer;
    for (;;) {
        auto size = static_cast<std::uint32_t>(buffer.size());
        const auto result = win::getExtendedTcpTable(buffer.empty() ? nullptr : buffer.data(), &size, win::AfInet);
        if (result == win::NoError)
            break;
        if (result != win::ErrorInsufficientBuffer) {
            LOG(error, makeFormat("Failed to get extended TCP-table, GLE=%1%") % result);
            return;
        }
        buffer.assign(size, 0);
    }
    if (buffer.empty() || processId == 0)
        return;
    const auto* table = reinterpret_cast<const win::OwnerTable<win::TcpRowOwnerModule>*>(buffer.data());
    for (std::uint32_t i = 0; i < table->numEntries; ++i) {
        const auto& row = table->table[i];
        if (row.owningPid != processId)
            continue;
        const win::MibTcpRow request { win::MibTcpStateDeleteTcb, row.localAddr, row.localPort, row.remoteAddr,
            row.remotePort };
        const auto result = win::setTcpEntry(request);
        if (result == win::NoError)
            LOG(info,
                makeFormat("[TunnelKick] Closed TCP-connection from %1%:%2% to %3%:%4% of process %5%")
                    % kickAddressText(row.localAddr) % ntohs(static_cast<std::uint16_t>(row.localPort))
                    % kickAddressText(row.remoteAddr) % ntohs(static_cast<std::uint16_t>(row.remotePort)) % processId);
        else if (result == win::ErrorAccessDenied || result == 317)
            LOG(error, "Denied to modify TCP-tables of another processes");
    }
}

} // namespace services
