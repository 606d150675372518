#include "proxy/rules/VerifyProxyRules.h"

#include "proxy/rules/ProxyRulesParser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const char* const lineEnd = "\r\n";

std::string report(const std::vector<std::string>& findings)
{
    if (findings.empty())
        return "Success";
    std::string text = "Error:";
    text += lineEnd;
    for (const std::string& finding : findings)
        text += finding + lineEnd;
    return text;
}

} // namespace

std::string verifyProxyRulesText(const std::string& utf8Text)
{
    std::shared_ptr<ProxyRuleList> rules;
    try {
        rules = parse_proxy_rules(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())),
            std::make_shared<DatacenterTable>(), std::make_shared<IpGroupTable>());
    } catch (const std::exception& e) {
        return report({ e.what() });
    }

    std::vector<std::string> findings;
    bool defaultSeen = false;
    bool semiAutomaticSeen = false;
    for (const auto& rule : *rules) {
        if (rule->kind == ProxyRule::Default && rule->settings) {
            if (defaultSeen)
                findings.emplace_back("Allow only one default rule");
            defaultSeen = true;
            if (rule->settings->semi_auto_fs) {
                if (semiAutomaticSeen)
                    findings.emplace_back("Multiple definitions of value: semi automatic FS");
                semiAutomaticSeen = true;
            }
        }
        if (rule->problems) {
            for (const std::string& problem : *rule->problems)
                findings.push_back("Rule was not parsed or parsed incompletely: " + problem);
        }
    }
    return report(findings);
}

std::string verify_proxy_rules(const std::string& path)
{
    std::string content;
    try {
        // A folder opens like a file here and reads as empty: refuse it as unreadable.
        if (std::filesystem::is_directory(path))
            return "Exception opening/reading file";
        std::ifstream file;
        file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        file.open(path, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        file.close();
    } catch (const std::exception&) {
        return "Exception opening/reading file";
    }
    return verifyProxyRulesText(content);
}
