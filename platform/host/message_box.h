#pragma once

// Message-box styles and answers keep the window system's numbering, because
// the stored behaviour of the program is written in those terms.
namespace qv::mb {

inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kButtonsMask = 0x0F;

inline constexpr int kIconStop = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconExclamation = 48;
inline constexpr int kIconInformation = 64;
inline constexpr int kIconMask = 0xF0;

inline constexpr int kDefaultButton2 = 256;
inline constexpr int kDefaultButton3 = 512;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The answer a box gives when nobody can be asked: the one that changes least
// (Cancel, No, Abort), so an unattended run never loops or overwrites.
constexpr int unattendedAnswer(int style) {
    switch (style & kButtonsMask) {
    case kOkCancel: return kIdCancel;
    case kAbortRetryIgnore: return kIdAbort;
    case kYesNoCancel: return kIdCancel;
    case kYesNo: return kIdNo;
    case kRetryCancel: return kIdCancel;
    default: return kIdOk;
    }
}

}  // namespace qv::mb
