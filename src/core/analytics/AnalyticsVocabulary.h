/*
 * Defines the names and values that analytics calls are made of. Events, screens, parameter keys
 * and user properties are enums, each paired with its sent text by an EnumCases table. Callers
 * build maps keyed by the enums, and textKeyed() turns a parameter map into one keyed by text,
 * which describeParameters() can print. Such a map iterates in enum order before that step and in
 * alphabetical order after it.
 */
#pragma once

#include "core/storage/StringEnum.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace vistrel {

// Event names; each case's name is the name sent.
enum class AppEvent {
    app_opened,
    share,
    save,
    request_review,
    // Sent by OnboardingFlow each time a page comes on screen, so a page visited twice is reported
    // twice.
    onboarding_step_viewed,
    // Sent before the index moves, so its parameters describe the page being left. A swipe does
    // not send it.
    onboarding_step_advanced,
    // Sent at most once per flow, with the page on screen at the end.
    onboarding_completed,
    // Sent by AnalyticsManager::logError(), after the crash reporter has been told.
    app_error,
};

// The text is spelled separately from the enumerator, so a rename changes one and not the other,
// and an added event needs its own row. The array's size follows from the rows.
template <> struct EnumCases<AppEvent> {
    static constexpr std::array values{
        std::pair{AppEvent::app_opened, std::string_view("app_opened")},
        std::pair{AppEvent::share, std::string_view("share")},
        std::pair{AppEvent::save, std::string_view("save")},
        std::pair{AppEvent::request_review, std::string_view("request_review")},
        std::pair{AppEvent::onboarding_step_viewed, std::string_view("onboarding_step_viewed")},
        std::pair{AppEvent::onboarding_step_advanced, std::string_view("onboarding_step_advanced")},
        std::pair{AppEvent::onboarding_completed, std::string_view("onboarding_completed")},
        std::pair{AppEvent::app_error, std::string_view("app_error")},
    };
};

// Screens; the sent event name is "visit_" followed by the raw value.
enum class VisitEvent { home, onboarding, settings, promotion, feature, feedback, unknown };

// The unknown screen needs its row too: logVisit() asks for the raw value of the current screen
// before it drops the "previous" entry.
template <> struct EnumCases<VisitEvent> {
    static constexpr std::array values{
        std::pair{VisitEvent::home, std::string_view("home")},
        std::pair{VisitEvent::onboarding, std::string_view("onboarding")},
        std::pair{VisitEvent::settings, std::string_view("settings")},
        std::pair{VisitEvent::promotion, std::string_view("promotion")},
        std::pair{VisitEvent::feature, std::string_view("feature")},
        std::pair{VisitEvent::feedback, std::string_view("feedback")},
        std::pair{VisitEvent::unknown, std::string_view("unknown")},
    };
};

// For example, settings gives "visit_settings". The prefix is added here, while the "previous" and
// "current" parameters carry the bare raw value.
inline std::string visitEventName(VisitEvent screen) { return "visit_" + std::string(rawValue(screen)); }

// Parameter keys; the raw value is the key sent.
enum class AppParameterKey {
    feature_name,
    share_type,
    grid_type,
    panorama_parts,
    panorama_ratio,
    square_aspect_ratio,
    square_border_direction,
    launch_type,
    current_version,
    last_rated_version,
    trigger,
    // The step's raw value, such as "grid"; left out when the flow has no current page.
    onboarding_step,
    // Sent even when the flow has no pages, as 0.
    onboarding_step_count,
    // One-based: the first page, index 0 in the flow, is sent as 1.
    onboarding_step_index,
    // Filled in by logVisit() from the last visit, and left out while no screen has been visited,
    // unless the caller gives one.
    previous,
    // The screen being visited, filled in by logVisit(); a value from the caller replaces it.
    current,
    // Filled in by logError() together with error_code; the caller's parameters can override both.
    error_domain,
    error_code,
    error,
    export_expected,
    export_actual,
};

// Each text must stay different from the others: textKeyed() keeps only the first of two keys that
// share one.
template <> struct EnumCases<AppParameterKey> {
    static constexpr std::array values{
        std::pair{AppParameterKey::feature_name, std::string_view("feature_name")},
        std::pair{AppParameterKey::share_type, std::string_view("share_type")},
        std::pair{AppParameterKey::grid_type, std::string_view("grid_type")},
        std::pair{AppParameterKey::panorama_parts, std::string_view("panorama_parts")},
        std::pair{AppParameterKey::panorama_ratio, std::string_view("panorama_ratio")},
        std::pair{AppParameterKey::square_aspect_ratio, std::string_view("square_aspect_ratio")},
        std::pair{AppParameterKey::square_border_direction, std::string_view("square_border_direction")},
        std::pair{AppParameterKey::launch_type, std::string_view("launch_type")},
        std::pair{AppParameterKey::current_version, std::string_view("current_version")},
        std::pair{AppParameterKey::last_rated_version, std::string_view("last_rated_version")},
        std::pair{AppParameterKey::trigger, std::string_view("trigger")},
        std::pair{AppParameterKey::onboarding_step, std::string_view("onboarding_step")},
        std::pair{AppParameterKey::onboarding_step_count, std::string_view("onboarding_step_count")},
        std::pair{AppParameterKey::onboarding_step_index, std::string_view("onboarding_step_index")},
        std::pair{AppParameterKey::previous, std::string_view("previous")},
        std::pair{AppParameterKey::current, std::string_view("current")},
        std::pair{AppParameterKey::error_domain, std::string_view("error_domain")},
        std::pair{AppParameterKey::error_code, std::string_view("error_code")},
        std::pair{AppParameterKey::error, std::string_view("error")},
        std::pair{AppParameterKey::export_expected, std::string_view("export_expected")},
        std::pair{AppParameterKey::export_actual, std::string_view("export_actual")},
    };
};

// User-property keys; the raw value is the key sent.
enum class AppUserProperty { is_admin, device_width, device_height };

template <> struct EnumCases<AppUserProperty> {
    static constexpr std::array values{
        std::pair{AppUserProperty::is_admin, std::string_view("is_admin")},
        std::pair{AppUserProperty::device_width, std::string_view("device_width")},
        std::pair{AppUserProperty::device_height, std::string_view("device_height")},
    };
};

// A parameter value: text, integer or Boolean.
using AnalyticsValue = std::variant<std::string, std::int64_t, bool>;

using ParameterMap = std::map<AppParameterKey, AnalyticsValue>;
using UserProperties = std::map<AppUserProperty, AnalyticsValue>;
// The form a back-end sends: keys as their raw text.
using TextParameterMap = std::map<std::string, AnalyticsValue>;

// The values are copied unchanged, so a number or Boolean keeps its type for the back-end.
TextParameterMap textKeyed(const ParameterMap &parameters);
// Text comes back as it is, without quotes or escapes; integers are in decimal, and Booleans are
// "true" or "false".
std::string analyticsValueText(const AnalyticsValue &value);
// A one-line rendering of a map for the console, e.g. {"error_code": 90109, "feature_name": "grid"}.
std::string describeParameters(const TextParameterMap &parameters);

} // namespace vistrel
