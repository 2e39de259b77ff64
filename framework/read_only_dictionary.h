#pragma once
// A read-only view of a dictionary: reads pass straight to the wrapped dictionary (not copied, so
// later changes to it show through); every write fails with "This dictionary is read-only".
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Framework {

class ReadOnlyError : public std::logic_error {
public:
    ReadOnlyError() : std::logic_error("This dictionary is read-only") {}
};

template <class Dictionary>
class ReadOnlyDictionary {
public:
    using key_type = typename Dictionary::key_type;
    using mapped_type = typename Dictionary::mapped_type;
    using value_type = typename Dictionary::value_type;
    using const_iterator = typename Dictionary::const_iterator;

    explicit ReadOnlyDictionary(const Dictionary& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const key_type& key) const { return _dictionary.find(key) != _dictionary.end(); }
    bool TryGetValue(const key_type& key, mapped_type& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    // Throws std::out_of_range for a key that is not there, as a dictionary's read does.
    const mapped_type& operator[](const key_type& key) const { return _dictionary.at(key); }
    bool Contains(const value_type& pair) const {
        auto it = _dictionary.find(pair.first);
        return it != _dictionary.end() && it->second == pair.second;
    }
    std::size_t Count() const { return _dictionary.size(); }
    bool IsReadOnly() const { return true; }
    template <class Out>
    void CopyTo(Out out) const {
        for (const auto& pair : _dictionary) *out++ = pair;
    }
    template <class Keys>
    Keys KeysAs() const {
        Keys keys;
        for (const auto& pair : _dictionary) keys.push_back(pair.first);
        return keys;
    }
    template <class Values>
    Values ValuesAs() const {
        Values values;
        for (const auto& pair : _dictionary) values.push_back(pair.second);
        return values;
    }
    const_iterator begin() const { return _dictionary.begin(); }
    const_iterator end() const { return _dictionary.end(); }

    // The writes of the dictionary interface: never allowed through the view.
    [[noreturn]] void Add(const key_type&, const mapped_type&) { throw ReadOnlyError(); }
    [[noreturn]] void Add(const value_type&) { throw ReadOnlyError(); }
    [[noreturn]] bool Remove(const key_type&) { throw ReadOnlyError(); }
    [[noreturn]] bool Remove(const value_type&) { throw ReadOnlyError(); }
    [[noreturn]] void Set(const key_type&, const mapped_type&) { throw ReadOnlyError(); }
    [[noreturn]] void Clear() { throw ReadOnlyError(); }

private:
    const Dictionary& _dictionary;
};

}  // namespace Framework
