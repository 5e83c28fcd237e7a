/*
 * Keeps preference entries in a map from name to a variant that remembers which kind was stored.
 * Setters replace whatever the name held, even a value of another kind. Getters return nothing
 * both for an unknown name and for an entry of a different kind, so callers cannot tell the two
 * apart. The one conversion is in real, which also accepts integers.
 */
#include "core/storage/MemoryPreferenceStore.h"

namespace vistrel {

std::optional<std::string> MemoryPreferenceStore::data(const std::string &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    if (const auto *d = std::get_if<Data>(&it->second))
        return d->bytes;
    return std::nullopt;
}

// Wrapped in Data so that the entry is held as bytes and not as text; text() will not return it.
void MemoryPreferenceStore::setData(const std::string &key, const std::string &bytes) { m_values[key] = Data{bytes}; }

std::optional<std::int64_t> MemoryPreferenceStore::integer(const std::string &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    if (const auto *v = std::get_if<std::int64_t>(&it->second))
        return *v;
    return std::nullopt;
}

void MemoryPreferenceStore::setInteger(const std::string &key, std::int64_t value) { m_values[key] = value; }

std::optional<std::string> MemoryPreferenceStore::text(const std::string &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    if (const auto *v = std::get_if<std::string>(&it->second))
        return *v;
    return std::nullopt;
}

void MemoryPreferenceStore::setText(const std::string &key, const std::string &value) { m_values[key] = value; }

std::optional<double> MemoryPreferenceStore::real(const std::string &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    if (const auto *v = std::get_if<double>(&it->second))
        return *v;
    // A stored integer 3 reads as 3.0; integers beyond 2^53 in size may be rounded. The reverse
    // does not hold: integer() does not return a stored double.
    if (const auto *i = std::get_if<std::int64_t>(&it->second))
        return static_cast<double>(*i);
    return std::nullopt;
}

void MemoryPreferenceStore::setReal(const std::string &key, double value) { m_values[key] = value; }

// Erasing a name that is not there does nothing.
void MemoryPreferenceStore::remove(const std::string &key) { m_values.erase(key); }

std::vector<std::string> MemoryPreferenceStore::keys() const
{
    std::vector<std::string> result;
    result.reserve(m_values.size());
    // The map is ordered, so names come out sorted by their bytes and not in the order they were
    // set.
    for (const auto &entry : m_values)
        result.push_back(entry.first);
    return result;
}

void MemoryPreferenceStore::clear() { m_values.clear(); }

} // namespace vistrel
