/*
 * Classifies cameras by family; an Unidentified camera tests as not monochrome, like Color8K.
 */
#pragma once

namespace cam {

enum class CameraFamily : int { Mono8K = 0, Color8K = 1, Mono16K = 2, Unidentified = 9 };

inline bool IsMonochrome(CameraFamily f) {
    return f == CameraFamily::Mono8K || f == CameraFamily::Mono16K;
}

const char* FamilyName(CameraFamily f);

}  // namespace cam
