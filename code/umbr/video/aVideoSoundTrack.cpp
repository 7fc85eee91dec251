#include "umbr/video/aVideoSoundTrack.h"

namespace {
aVideoSoundTrack::Loader& loader()
{
    static aVideoSoundTrack::Loader l;
    return l;
}
} // namespace

void aVideoSoundTrack::SetLoader(Loader l)
{
    loader() = std::move(l);
}

std::unique_ptr<aVideoSoundTrack> aVideoSoundTrack::Load(const std::string& path, const std::string& group)
{
    if (loader())
        return loader()(path, group);
    return nullptr;
}
