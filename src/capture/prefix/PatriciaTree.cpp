#include "capture/prefix/PatriciaTree.h"

#include <algorithm>

namespace {

// First bit, among the first `limit`, at which the two addresses differ; `limit` when none does.
unsigned firstDifferentBit(const std::uint8_t* a, const std::uint8_t* b, unsigned limit)
{
    for (unsigned byte = 0; byte * 8 < limit; ++byte) {
        const unsigned diff = a[byte] ^ b[byte];
        if (diff == 0)
            continue;
        unsigned bit = byte * 8;
        for (unsigned mask = 0x80; (diff & mask) == 0; mask >>= 1)
            ++bit;
        return std::min(bit, limit);
    }
    return limit;
}

void replaceChild(patricia_tree_t* tree, patricia_node* old, patricia_node* replacement)
{
    patricia_node* parent = old->parent;
    if (!parent)
        tree->root = replacement;
    else if (parent->right == old)
        parent->right = replacement;
    else
        parent->left = replacement;
}

} // namespace

patricia_tree_t* Create_Patricia(std::uint32_t maxbits)
{
    auto* tree = new patricia_tree_t;
    tree->maxbits = maxbits;
    return tree;
}

void Flush_Patricia(patricia_tree_t* tree, void (*callback)(std::uint64_t value))
{
    if (!tree)
        return;
    patricia_walk(tree, [&](patricia_node* node) {
        if (node->prefix) {
            unref_prefix(node->prefix);
            if (node->value != 0 && callback)
                callback(node->value);
        }
        delete node;
        --tree->node_count;
    });
    tree->root = nullptr;
}

void Destroy_Patricia(patricia_tree_t* tree)
{
    Flush_Patricia(tree, nullptr);
    delete tree;
}

patricia_node* patricia_insert(patricia_tree_t* tree, ip_prefix* prefix)
{
    const unsigned bitlen = prefix->bitlen;
    const std::uint8_t* addr = prefix->address;
    const auto goesRight
        = [&](const std::uint8_t* address, unsigned bit) { return bit < tree->maxbits && prefixBitSet(address, bit); };

    if (!tree->root) {
        auto* node = new patricia_node;
        node->bit = bitlen;
        node->prefix = ref_prefix(prefix);
        tree->root = node;
        ++tree->node_count;
        return node;
    }

    // Down to a node that carries a prefix and either tests bit bitlen or beyond, or has no child
    // on our side (glue nodes always have two children, so the loop never ends on one).
    patricia_node* node = tree->root;
    while (node->bit < bitlen || !node->prefix) {
        patricia_node* next = goesRight(addr, node->bit) ? node->right : node->left;
        if (!next)
            break;
        node = next;
    }

    // Every prefix below the node where we insert shares this one's leading bits.
    const std::uint8_t* testAddr = node->prefix->address;
    const unsigned differ = firstDifferentBit(addr, testAddr, std::min<unsigned>(node->bit, bitlen));

    patricia_node* parent = node->parent;
    while (parent && parent->bit >= differ) {
        node = parent;
        parent = node->parent;
    }

    if (differ == bitlen && node->bit == bitlen) {
        if (!node->prefix)
            node->prefix = ref_prefix(prefix);
        return node;
    }

    auto* fresh = new patricia_node;
    fresh->bit = bitlen;
    fresh->prefix = ref_prefix(prefix);
    ++tree->node_count;

    if (node->bit == differ) {
        fresh->parent = node;
        (goesRight(addr, node->bit) ? node->right : node->left) = fresh;
        return fresh;
    }

    if (bitlen == differ) {
        (goesRight(testAddr, bitlen) ? fresh->right : fresh->left) = node;
        fresh->parent = node->parent;
        replaceChild(tree, node, fresh);
        node->parent = fresh;
        return fresh;
    }

    auto* glue = new patricia_node;
    glue->bit = differ;
    glue->parent = node->parent;
    ++tree->node_count;
    if (goesRight(addr, differ)) {
        glue->right = fresh;
        glue->left = node;
    } else {
        glue->right = node;
        glue->left = fresh;
    }
    fresh->parent = glue;
    replaceChild(tree, node, glue);
    node->parent = glue;
    return fresh;
}

patricia_node* patricia_find_exact(const patricia_tree_t* tree, const ip_prefix* prefix)
{
    const unsigned bitlen = prefix->bitlen;
    patricia_node* node = tree ? tree->root : nullptr;
    while (node && node->bit < bitlen)
        node = prefixBitSet(prefix->address, node->bit) ? node->right : node->left;
    if (!node || node->bit != bitlen || !node->prefix)
        return nullptr;
    return samePrefixBits(node->prefix->address, prefix->address, bitlen) ? node : nullptr;
}

patricia_node* patricia_find_best(const patricia_tree_t* tree, const ip_prefix* prefix, bool inclusive)
{
    const unsigned bitlen = prefix->bitlen;
    patricia_node* path[patriciaMaxDepth];
    unsigned count = 0;
    patricia_node* node = tree ? tree->root : nullptr;
    while (node && node->bit < bitlen) {
        if (node->prefix)
            path[count++] = node;
        node = prefixBitSet(prefix->address, node->bit) ? node->right : node->left;
    }
    if (inclusive && node && node->prefix)
        path[count++] = node;
    while (count > 0) {
        patricia_node* candidate = path[--count];
        const unsigned length = candidate->prefix->bitlen;
        if (length <= bitlen && samePrefixBits(candidate->prefix->address, prefix->address, length))
            return candidate;
    }
    return nullptr;
}
