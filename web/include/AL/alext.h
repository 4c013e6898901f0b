// Emscripten's OpenAL has no extension header. The sound output names the loopback extension of
// OpenAL Soft, which the browser does not offer (its tests ask for it; the browser never does):
// the names with OpenAL Soft's values.
#pragma once

#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
