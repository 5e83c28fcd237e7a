/*
 * Declares a preference store whose entries live in one map and are lost with the object. Each
 * entry holds exactly one of four kinds, and the typed getters look at that kind before answering.
 * There is no locking, so threads that share a store must coordinate their access.
 */
#pragma once

#include "core/storage/PreferenceStore.h"

#include <map>
#include <variant>

namespace vistrel {

// A preferences domain held in memory: the store of tests, and the fallback when no file can be used.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> data(const std::string &key) const override;
    void setData(const std::string &key, const std::string &bytes) override;
    std::optional<std::int64_t> integer(const std::string &key) const override;
    void setInteger(const std::string &key, std::int64_t value) override;
    std::optional<std::string> text(const std::string &key) const override;
    void setText(const std::string &key, const std::string &value) override;
    std::optional<double> real(const std::string &key) const override;
    void setReal(const std::string &key, double value) override;
    void remove(const std::string &key) override;
    std::vector<std::string> keys() const override;
    void clear() override;

private:
    // A type of its own, because bytes and text are both std::string and the variant could not
    // otherwise tell them apart by type.
    struct Data {
        std::string bytes;
    };
    using Value = std::variant<Data, std::int64_t, std::string, double>;
    std::map<std::string, Value> m_values;
};

} // namespace vistrel
