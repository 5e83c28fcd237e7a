#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace vistrel {

// A pass-through change channel: subscribers get every value sent after they subscribed;
// nothing is replayed.
template <typename T> class Subject {
public:
    using Handler = std::function<void(const T &)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler)
    {
        const Token token = ++m_lastToken;
        m_handlers.emplace(token, std::move(handler));
        return token;
    }

    void unsubscribe(Token token) { m_handlers.erase(token); }

    void send(const T &value) const
    {
        // Copy first: a handler may subscribe or unsubscribe while it runs.
        const auto handlers = m_handlers;
        for (const auto &entry : handlers)
            entry.second(value);
    }

    std::size_t subscriberCount() const { return m_handlers.size(); }

private:
    std::map<Token, Handler> m_handlers;
    Token m_lastToken = 0;
};

} // namespace vistrel
