// Only the application layer reaches the application object: its header and its global pointer
// appear in src/app alone. Every other area, its QML faces included, states what it needs of the
// application in its own context and gets the application's adapter.
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool mayReachTheApplication(const std::string& path)
{
    return path.rfind("src/app/", 0) == 0;
}

bool isSource(const fs::path& path)
{
    static const std::set<std::string> extensions { ".h", ".hpp", ".cpp", ".cc", ".inc" };
    return extensions.count(path.extension().string()) != 0;
}

// "<path>: includes BrevanoApp.h" or "<path>: names appInstance" for every file under
// `root`/src that does either outside the places allowed to; paths relative to `root`.
std::vector<std::string> filesReachingTheApplication(const fs::path& root)
{
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]*/)?BrevanoApp\.h[">])");
    static const std::regex global(R"(\bappInstance\b)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file() || !isSource(entry.path()))
            continue;
        const std::string path = entry.path().lexically_relative(root).generic_string();
        if (mayReachTheApplication(path))
            continue;
        std::ifstream file(entry.path());
        std::string line;
        bool includes = false;
        bool names = false;
        // The regular expressions only where the plain name is on the line: over every line of
        // src they cost seconds, the look for the name a fraction of one.
        while (std::getline(file, line)) {
            includes = includes || (line.find("BrevanoApp.h") != std::string::npos && std::regex_search(line, include));
            names = names || (line.find("appInstance") != std::string::npos && std::regex_search(line, global));
        }
        if (includes)
            found.push_back(path + ": includes BrevanoApp.h");
        if (names)
            found.push_back(path + ": names appInstance");
    }
    std::sort(found.begin(), found.end());
    return found;
}

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

} // namespace

TEST(LayeringTest, OnlyTheApplicationLayerReachesTheApplicationObject)
{
    const auto found = filesReachingTheApplication(testsupport::sourceDir());
    std::ostringstream list;
    for (const auto& line : found)
        list << "\n  " << line;
    EXPECT_TRUE(found.empty()) << "reach the application outside src/app; "
                                  "give the area a context instead (docs/architecture.md):"
                               << list.str();
}

TEST(LayeringTest, TheScanFindsEveryFormOfReachingTheApplication)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    write(root / "src/app/BrevanoAppInit.cpp", "#include \"app/BrevanoApp.h\"\nvoid f() { appInstance->init(); }\n");
    write(root / "src/app/adapters/AppFaceContext.cpp", "#include \"app/BrevanoApp.h\"\n");
    write(root / "src/main/main.cpp", "#include \"app/BrevanoApp.h\"\n");
    write(root / "src/catalogue/qml/AppController.cpp", "bool on() { return appInstance; }\n");
    write(root / "src/routes/Quoted.cpp", "#include \"app/BrevanoApp.h\"\n");
    write(root / "src/proxy/Angled.h", "#pragma once\n  #  include <app/BrevanoApp.h>\n");
    write(root / "src/monitoring/Global.cpp", "bool on() { return appInstance != nullptr; }\n");
    write(root / "src/capture/Fine.cpp", "#include \"app/BrevanoAppStatus.h\"\nint myAppInstance = 0;\n");
    write(root / "src/account/notes.txt", "#include \"app/BrevanoApp.h\"\n");

    const std::vector<std::string> expected {
        "src/catalogue/qml/AppController.cpp: names appInstance",
        "src/main/main.cpp: includes BrevanoApp.h",
        "src/monitoring/Global.cpp: names appInstance",
        "src/proxy/Angled.h: includes BrevanoApp.h",
        "src/routes/Quoted.cpp: includes BrevanoApp.h",
    };
    EXPECT_EQ(filesReachingTheApplication(root), expected);
}
