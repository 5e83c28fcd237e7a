#include "app/shell/SettingsLinks.h"

#include "services/info/InfoDictionary.h"

namespace vistrel {

SettingsLinks SettingsLinks::fromInfo(const InfoDictionary &info)
{
    // Only web addresses: a configured "file:" or "javascript:" value must not become a link.
    const auto web = [&](const char *key) {
        const QUrl url(info.value(key), QUrl::StrictMode);
        const bool usable = url.isValid() && !url.host().isEmpty() &&
                            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
        return usable ? url : QUrl();
    };
    return {web(InfoKey::programPage), web(InfoKey::reviewPage), web(InfoKey::companionStorePage),
            info.value(InfoKey::makerCity)};
}

} // namespace vistrel
