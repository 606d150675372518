#pragma once

#include <QString>

#include <optional>

// The packet-redirection back-end. The numbers are what the program stores and reports.
enum class DivertDriver : int {
    WinpkFilter = 0, // setting word "winpkf", shown as "NDIS"
    NetFilter = 1, // setting word "nfsdk", shown as "WFP"
};

// Exact, case-sensitive words only: "winpkf" or "nfsdk". Anything else, "auto" included, is empty.
std::optional<DivertDriver> packetDriverFromName(const QString& name);

// "winpkf", "nfsdk", or an empty text for any other value.
QString packetDriverName(DivertDriver driver);
