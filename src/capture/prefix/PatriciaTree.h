#pragma once

#include "capture/prefix/IpPrefix.h"

#include <cstdint>

// A Patricia trie over the address bits of one family, in the classic form used for routing
// tables: every node tests one bit position, prefixes sit on nodes, and glue nodes (no prefix)
// only join two branches. Bit positions strictly increase from a node to its children, so any
// path has at most maxbits + 1 nodes.
struct patricia_node {
    std::uint32_t bit = 0; // the bit tested here; equals the prefix length on a prefix node
    ip_prefix* prefix = nullptr; // null for a glue node
    patricia_node* left = nullptr; // tested bit clear
    patricia_node* right = nullptr; // tested bit set
    patricia_node* parent = nullptr;
    std::uint64_t value = 0;
};

struct patricia_tree_t {
    patricia_node* root = nullptr;
    std::uint32_t maxbits = 0;
    std::int32_t node_count = 0;
};

// Room for every node on one path from the root.
constexpr unsigned patriciaMaxDepth = 129;

patricia_tree_t* Create_Patricia(std::uint32_t maxbits);
// Removes every node; calls `callback` with each non-zero value when one is given.
void Flush_Patricia(patricia_tree_t* tree, void (*callback)(std::uint64_t value));
void Destroy_Patricia(patricia_tree_t* tree);

// The node that carries this prefix, created when absent (it takes its own reference).
patricia_node* patricia_insert(patricia_tree_t* tree, ip_prefix* prefix);
// The node whose prefix has the same length and leading bits, or null.
patricia_node* patricia_find_exact(const patricia_tree_t* tree, const ip_prefix* prefix);
// The node with the longest stored prefix that covers the given one, or null. Allocates nothing.
patricia_node* patricia_find_best(const patricia_tree_t* tree, const ip_prefix* prefix, bool inclusive);

// Visits every node in pre-order (node, left subtree, right subtree) without recursion.
template <typename Visit> void patricia_walk(const patricia_tree_t* tree, Visit&& visit)
{
    patricia_node* pending[patriciaMaxDepth];
    unsigned depth = 0;
    patricia_node* node = tree ? tree->root : nullptr;
    while (node) {
        patricia_node* left = node->left;
        patricia_node* right = node->right;
        visit(node); // may free the node: its children were read first
        if (left) {
            if (right)
                pending[depth++] = right;
            node = left;
        } else if (right) {
            node = right;
        } else {
            node = depth ? pending[--depth] : nullptr;
        }
    }
}
