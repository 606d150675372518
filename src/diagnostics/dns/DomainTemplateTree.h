#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace domain_name_server {

// Whether a domain template is usable (logs why not): exact names, or "*." followed by a name
// without another asterisk for every subdomain; never empty.
bool checkDomainTemplate(const std::string& domainTemplate);

// Domain templates ("game.example", "*.example") by label, from the last label to the first,
// each with one entry; "*" stands for any one or more leading labels. Not thread-safe.
template <class Entry> class DomainTemplateTree {
public:
    // The template's entry, made on first use; none for a template `checkDomainTemplate`
    // refuses (logged there).
    std::shared_ptr<Entry> add(const std::string& domainTemplate)
    {
        if (!checkDomainTemplate(domainTemplate))
            return nullptr;
        Node* node = &root;
        std::size_t end = domainTemplate.size();
        for (;;) {
            const auto dot = end == 0 ? std::string::npos : domainTemplate.rfind('.', end - 1);
            const std::size_t start = dot == std::string::npos ? 0 : dot + 1;
            auto& child = node->children[domainTemplate.substr(start, end - start)];
            if (!child)
                child = std::make_unique<Node>();
            node = child.get();
            if (dot == std::string::npos)
                break;
            end = dot;
        }
        if (!node->entry)
            node->entry = std::make_shared<Entry>();
        return node->entry;
    }

    // The entries whose template matches the name's labels: the exact match first, then the
    // wildcards from the deepest.
    std::vector<std::shared_ptr<Entry>> find(std::span<const std::string_view> labels) const
    {
        std::vector<std::shared_ptr<Entry>> out;
        collect(root, labels, out);
        return out;
    }

    void clear() { root = Node {}; }

private:
    struct Node {
        std::unordered_map<std::string, std::unique_ptr<Node>> children;
        std::shared_ptr<Entry> entry;
    };

    static void collect(
        const Node& node, std::span<const std::string_view> labels, std::vector<std::shared_ptr<Entry>>& out)
    {
        if (labels.empty()) {
            if (node.entry)
                out.push_back(node.entry);
            return;
        }
        if (const auto it = node.children.find(std::string(labels.back())); it != node.children.end())
            collect(*it->second, labels.first(labels.size() - 1), out);
        if (const auto it = node.children.find("*"); it != node.children.end() && it->second->entry)
            out.push_back(it->second->entry);
    }

    Node root;
};

} // namespace domain_name_server
