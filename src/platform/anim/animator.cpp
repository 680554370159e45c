#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace quiver {

namespace {

// Keys from a hand-written file may come in any order; sampling needs them sorted. The copy also keeps a playing
// clip as it started when the animator's own clips change.
std::shared_ptr<const AnimationClip> sortedCopy(const AnimationClip& clip) {
    auto copy = std::make_shared<AnimationClip>(clip);
    sortKeys(*copy);
    return copy;
}

}  // namespace

// The pose each clip gave at the time it was sampled last. A clip is never changed while it plays (a model's clips
// are shared read-only, an animator's own clip is a copy made when it starts), so a pose is the clip's and the time's
// alone: the enemies of a level play one model's animation in step, and each of its clips is sampled once a frame
// for all of them. An entry holds its clip, so its address is never another clip's; entries of clips that nothing
// else holds any more are let go whenever the entries have doubled.
class SampledPoses {
public:
    static SampledPoses& get() {
        static auto* poses = [] {
            auto* made = new SampledPoses();
            ProcessState::onReset([made] {
                made->entries_.clear();
                ++made->resets_;
            });
            return made;
        }();
        return *poses;
    }

    // The caller keeps the address of its clip's entry in `kept` (an entry stays while the caller holds the clip), so
    // only its first sample, and the first after a process reset, looks the clip up. The pose returned stays until
    // the clip's next sample.
    const Keyframe& sample(const std::shared_ptr<const AnimationClip>& clip, float time, size_t& cursor, void*& kept,
                           uint32_t& keptIn) {
        Entry* e = static_cast<Entry*>(kept);
        if (!e || keptIn != resets_) e = &entryOf(clip);
        kept = e;
        keptIn = resets_;
        if (e->sampled && std::memcmp(&e->time, &time, sizeof time) == 0) {
            cursor = e->cursor;
            return e->pose;
        }
        e->pose = clip->sample(time, cursor);
        e->sampled = true;
        e->time = time;
        e->cursor = cursor;
        return e->pose;
    }

private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        bool sampled = false;
        float time = 0;
        size_t cursor = 0;
        Keyframe pose;
    };

    Entry& entryOf(const std::shared_ptr<const AnimationClip>& clip) {
        auto [at, added] = entries_.try_emplace(clip.get());
        if (added) {
            at->second.clip = clip;
            if (entries_.size() > 2 * kept_) {
                letGo();
                return entries_.at(clip.get());
            }
        }
        return at->second;
    }

    void letGo() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.clip.use_count() == 1; });
        kept_ = std::max<size_t>(entries_.size(), 64);
    }

    std::unordered_map<const AnimationClip*, Entry> entries_;
    size_t kept_ = 64;
    uint32_t resets_ = 0;
};

void Animator::setTrigger(std::string_view trigger) {
    if (!current_.empty() && current_ == trigger) return;
    start(trigger);
}

void Animator::play(std::string_view clipName) { start(clipName); }

void Animator::start(std::string_view name) {
    std::vector<Track> tracks;
    for (const auto& clip : clips)
        if (clip.name == name) addTrack(sortedCopy(clip), tracks);
    if (model)
        for (const auto& clip : model->clips)
            if (clip.name == name) addTrack(std::shared_ptr<const AnimationClip>(model, &clip), tracks);
    if (tracks.empty()) return;
    tracks_ = std::move(tracks);
    playing_ = true;  // no track holds yet
    current_ = std::string(name);
    time_ = 0;
}

void Animator::addTrack(std::shared_ptr<const AnimationClip> clip, std::vector<Track>& tracks) {
    Ref<SceneObject> target = clip->target.empty() ? object() : sceneObject().findChild(clip->target);
    if (!target) {
        Log::error("Animator on '" + sceneObject().name + "': clip '" + clip->name + "' moves '" + clip->target +
                   "', which is not there");
        return;
    }
    Vec3 position = target->transform().localPosition();
    Quat rotation = target->transform().localRotation();
    bool onePose = clip->holdsOnePose();
    float length = clip->length();
    bool loops = clip->loop && length > 0;
    tracks.push_back(Track{std::move(clip), target, position, rotation, false, onePose});
    tracks.back().length = length;
    tracks.back().loops = loops;
}

bool Animator::isPlaying() const { return playing_; }

void Animator::onFirstFrame() {
    if (startClip.empty() || !current_.empty()) return;
    play(startClip);
    if (current_.empty()) Log::error("Animator on '" + sceneObject().name + "': no clip '" + startClip + "' to start");
}

void Animator::everyFrame() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    // The tracks of one animation mostly share a length: the looped time is found once for each run of equals.
    float loopedLength = -1, looped = 0;
    bool playing = false;
    SampledPoses& poses = SampledPoses::get();
    for (auto& track : tracks_) {
        if (track.holding) continue;
        float length = track.length;
        bool loops = track.loops;
        bool posed = track.onePose && track.written;
        if (posed && loops) {  // its one pose is written, and a looping clip never finishes
            playing = true;
            continue;
        }
        if (loops && length != loopedLength) {
            loopedLength = length;
            looped = loopedTime(time_, length);
        }
        float t = loops ? looped : std::min(time_, length);
        if (!posed) applyPose(track, t, poses);
        track.holding = !loops && t >= length;
        playing = playing || !track.holding;
    }
    playing_ = playing;
}

void Animator::applyPose(Track& track, float time, SampledPoses& poses) {
    const AnimationClip& clip = *track.clip;
    SceneObject* target = track.target.get();
    if (clip.keys.empty() || !target) return;
    track.written = true;
    const Keyframe& pose = track.onePose ? clip.keys.front()
                                         : poses.sample(track.clip, time, track.cursor, track.sampled, track.sampledIn);
    Transform& t = target->transform();
    if (clip.relative) {
        t.setLocalPositionAndRotation(track.basePosition + track.baseRotation * pose.position,
                                      (track.baseRotation * pose.rotation).normalized());
    } else {
        t.setLocalPositionAndRotation(pose.position, pose.rotation);
    }
}

}  // namespace quiver
