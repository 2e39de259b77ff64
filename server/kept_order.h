#pragma once
// An ordered set that also answers how many of its keys come before a key, in logarithmic time
// (a red-black tree whose nodes count their subtrees).
#include <cstddef>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>

namespace GameServer {

template <class Key>
class CountedOrder {
public:
    void Insert(const Key& key) { tree_.insert(key); }
    void Erase(const Key& key) { tree_.erase(key); }
    std::size_t Size() const { return tree_.size(); }
    // The keys that compare lower than `key`.
    std::size_t Before(const Key& key) const { return tree_.order_of_key(key); }

private:
    __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        tree_;
};

}  // namespace GameServer
