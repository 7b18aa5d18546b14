#pragma once
// A sound decoded from a file (ogg, wav) and kept in memory as PCM in the device's format.
//
// Streamed sounds (music) are decoded whole as well, not played through the mixer's single music
// stream: that stream allows one piece at a time, and the game may play several streamed sounds at
// once on different channels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundTransform.h"

namespace platform {

class SoundChannel;

class Sound {
public:
    // Reads and decodes a file. Null and a log line naming the file when it is missing or cannot be
    // decoded. Without an audio device the file is still read, and the sound is silent.
    static std::shared_ptr<Sound> load(const std::string& path, bool streamed = false);
    // The same from a file image already in memory; `name` names it in log lines.
    static std::shared_ptr<Sound> fromBytes(const uint8_t* bytes, size_t size, const std::string& name,
                                            bool streamed = false);

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts one playback at startTimeMs (0 = the beginning), played 1 + loops times. Null and a
    // log line when the sound is closed or silent, or no mixer channel is free. The transform
    // (volume 1, pan 0 when null) applies from the first sample.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);
    // Stops this sound's playbacks (without completions) and frees its audio; play then gives null.
    void close();

    // Length in milliseconds (0 when silent or closed).
    double length() const;
    bool streamed() const { return isStreamed; }
    const std::string& name() const { return fileName; }

private:
    struct Key {};

public:
    Sound(Key, std::string name, bool streamed, std::shared_ptr<const std::vector<uint8_t>> pcm);

private:
    std::string fileName;
    bool isStreamed;
    std::shared_ptr<const std::vector<uint8_t>> pcm;  // null when silent or closed
    bool closed = false;
};

}  // namespace platform
