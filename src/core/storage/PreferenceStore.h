#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

// One preferences domain: entries addressed by their stored name. The suite keeps JSON bytes
// (data); the standard domain keeps a few native integer, text and floating-point values.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<std::string> data(const std::string &key) const = 0;
    virtual void setData(const std::string &key, const std::string &bytes) = 0;

    virtual std::optional<std::int64_t> integer(const std::string &key) const = 0;
    virtual void setInteger(const std::string &key, std::int64_t value) = 0;

    virtual std::optional<std::string> text(const std::string &key) const = 0;
    virtual void setText(const std::string &key, const std::string &value) = 0;

    virtual std::optional<double> real(const std::string &key) const = 0;
    virtual void setReal(const std::string &key, double value) = 0;

    virtual void remove(const std::string &key) = 0;
    virtual std::vector<std::string> keys() const = 0;
    virtual void clear() = 0;
};

} // namespace vistrel
