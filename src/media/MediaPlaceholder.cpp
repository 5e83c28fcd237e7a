// The media layer's sources arrive with the decoding and export work.
namespace vistrel::media {
}
