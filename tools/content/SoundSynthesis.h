#pragma once
// A sound recipe made into samples, and the samples into an Ogg Vorbis file.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// Mono samples from -1 to 1; the same recipe gives the same samples on every run.
std::vector<float> synthesize(const SoundDef& s);

// Ogg Vorbis, mono, at a low quality: the sounds are short and simple.
std::string encodeOgg(const std::vector<float>& samples);

}  // namespace content
