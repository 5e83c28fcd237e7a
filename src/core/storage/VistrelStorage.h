#pragma once

#include "core/storage/JsonCoding.h"
#include "core/storage/PreferenceStore.h"
#include "core/storage/Subject.h"
#include "core/storage/UserDefaultKey.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vistrel {

// One stored setting: reads the store once when created, then serves its own copy. Every
// assignment replaces the stored JSON bytes at once and is sent on the change channel, also
// when the value did not change.
template <typename T> class VistrelStorage {
public:
    VistrelStorage(UserDefaultKey key, T defaultValue, std::shared_ptr<PreferenceStore> store)
        : m_key(key)
        , m_defaultValue(std::move(defaultValue))
        , m_store(std::move(store))
        , m_storedValue(m_defaultValue)
    {
        if (!m_store)
            return;
        if (const auto bytes = m_store->data(std::string(storedName(m_key)))) {
            if (auto decoded = decodeJson<T>(*bytes))
                m_storedValue = std::move(*decoded);
        }
    }

    UserDefaultKey key() const { return m_key; }
    const T &defaultValue() const { return m_defaultValue; }
    const T &value() const { return m_storedValue; }

    void set(T value)
    {
        m_storedValue = std::move(value);
        if (m_store) {
            if (const auto bytes = encodeJson(m_storedValue))
                m_store->setData(std::string(storedName(m_key)), *bytes);
        }
        m_subject.send(m_storedValue);
    }

    Subject<T> &subject() { return m_subject; }

private:
    UserDefaultKey m_key;
    T m_defaultValue;
    std::shared_ptr<PreferenceStore> m_store;
    T m_storedValue;
    Subject<T> m_subject;
};

} // namespace vistrel
