#include "capture/prefix/PatriciaTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the trie's shape: bits increase downwards, parents point back, glue nodes join two
// branches, leaves carry prefixes, and the count matches.
void expectWellFormed(const patricia_tree_t* tree)
{
    int nodes = 0;
    patricia_walk(tree, [&](const patricia_node* node) {
        ++nodes;
        for (const patricia_node* child : { node->left, node->right }) {
            if (!child)
                continue;
            EXPECT_EQ(child->parent, node);
            EXPECT_GT(child->bit, node->bit);
        }
        if (!node->prefix) {
            EXPECT_TRUE(node->left && node->right) << "glue node at bit " << node->bit;
        } else {
            EXPECT_EQ(node->bit, node->prefix->bitlen);
        }
        EXPECT_TRUE(node->prefix || node->left || node->right);
    });
    EXPECT_EQ(nodes, tree->node_count);
    if (tree->root) {
        EXPECT_EQ(tree->root->parent, nullptr);
    }
}

ip_prefix* parsed(const char* text)
{
    ip_prefix* prefix = parse_prefix(0, text);
    EXPECT_NE(prefix, nullptr) << text;
    return prefix;
}

std::vector<std::uint64_t> flushedValues;
void collect(std::uint64_t value)
{
    flushedValues.push_back(value);
}

} // namespace

TEST(PatriciaTree, InsertFindAndFlush)
{
    patricia_tree_t* tree = Create_Patricia(32);
    std::uint64_t value = 1;
    for (const char* text :
        { "10.0.0.0/8", "10.1.0.0/16", "10.128.0.0/9", "0.0.0.0/0", "10.1.2.3/32", "192.0.2.0/24" }) {
        ip_prefix* prefix = parsed(text);
        patricia_node* node = patricia_insert(tree, prefix);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->prefix, prefix) << "an allocated prefix is shared, not copied";
        EXPECT_EQ(prefix->ref_count, 2);
        EXPECT_EQ(patricia_insert(tree, prefix), node) << "find-or-insert";
        node->value = value++;
        unref_prefix(prefix);
        expectWellFormed(tree);
    }

    ip_prefix probe;
    ASSERT_TRUE(parsePrefixInto(0, "10.1.9.9/16", probe));
    const patricia_node* exact = patricia_find_exact(tree, &probe);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->value, 2u);
    ASSERT_TRUE(parsePrefixInto(0, "10.2.0.0/16", probe));
    EXPECT_EQ(patricia_find_exact(tree, &probe), nullptr);

    // Inclusive takes the equal-length prefix; exclusive only strictly shorter ones.
    ASSERT_TRUE(parsePrefixInto(0, "10.1.0.0/16", probe));
    EXPECT_EQ(patricia_find_best(tree, &probe, true)->value, 2u);
    EXPECT_EQ(patricia_find_best(tree, &probe, false)->value, 1u);
    ASSERT_TRUE(parsePrefixInto(0, "203.0.113.1", probe));
    EXPECT_EQ(patricia_find_best(tree, &probe, true)->value, 4u); // only 0.0.0.0/0

    flushedValues.clear();
    Flush_Patricia(tree, collect);
    EXPECT_EQ(tree->root, nullptr);
    EXPECT_EQ(tree->node_count, 0);
    std::sort(flushedValues.begin(), flushedValues.end());
    EXPECT_EQ(flushedValues, (std::vector<std::uint64_t> { 1, 2, 3, 4, 5, 6 }));
    Destroy_Patricia(tree);
}

TEST(PatriciaTree, PrefixReferencesAndCallerStorage)
{
    const std::uint8_t address[16] = { 0x20, 0x01, 0x0d, 0xb8 };
    ip_prefix onStack;
    ip_prefix* local = make_prefix(prefix_family::ipv6, address, 32, &onStack);
    ASSERT_EQ(local, &onStack);
    EXPECT_EQ(local->ref_count, 0);
    ip_prefix* copy = ref_prefix(local);
    EXPECT_NE(copy, local) << "a stack prefix is copied, never shared";
    EXPECT_EQ(copy->ref_count, 1);
    unref_prefix(local); // harmless: caller storage is never freed
    EXPECT_EQ(local->ref_count, 0);
    unref_prefix(copy);

    ip_prefix* full = make_prefix(prefix_family::ipv4, address, -1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->bitlen, 32);
    EXPECT_EQ(full->ref_count, 1);
    unref_prefix(full);
    EXPECT_EQ(make_prefix(10, address, 8), nullptr) << "unknown family";
    EXPECT_EQ(make_prefix(prefix_family::ipv4, address, 33), nullptr);
    EXPECT_EQ(parse_prefix(0, static_cast<const char*>(nullptr)), nullptr);
}

TEST(PatriciaTree, StaysWellFormedUnderRandomInsertsInBothOrders)
{
    std::mt19937 random(7);
    for (const std::uint32_t bits : { 32u, 128u }) {
        std::vector<ip_prefix> prefixes;
        for (int i = 0; i < 500; ++i) {
            ip_prefix p;
            p.family = bits == 32 ? prefix_family::ipv4 : prefix_family::ipv6;
            p.bitlen = static_cast<std::uint16_t>(random() % (bits + 1));
            for (unsigned b = 0; b < bits / 8; ++b)
                p.address[b] = static_cast<std::uint8_t>(b == 0 ? random() % 3 : random());
            prefixes.push_back(p);
        }
        patricia_tree_t* forward = Create_Patricia(bits);
        patricia_tree_t* backward = Create_Patricia(bits);
        for (std::size_t i = 0; i < prefixes.size(); ++i) {
            patricia_insert(forward, &prefixes[i]);
            patricia_insert(backward, &prefixes[prefixes.size() - 1 - i]);
        }
        expectWellFormed(forward);
        expectWellFormed(backward);
        EXPECT_EQ(forward->node_count, backward->node_count);
        for (auto& p : prefixes) {
            const patricia_node* node = patricia_find_exact(forward, &p);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(samePrefixBits(node->prefix->address, p.address, p.bitlen));
            EXPECT_EQ(patricia_find_best(backward, &p, true)->prefix->bitlen, p.bitlen);
        }
        Destroy_Patricia(forward);
        Destroy_Patricia(backward);
    }
}
