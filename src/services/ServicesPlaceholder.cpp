// The services layer's sources arrive with the preference files and analytics back-ends.
namespace vistrel::services {
}
