/*
 * Reads PNG and WebP pictures, keeps them compressed in a cache by resource path, and decodes them
 * when their pixels are wanted. LoadSprite resolves the path, wraps the file's bytes with the size
 * from the header, and may start a decode on a worker. Pixels() later takes that worker's result
 * or decodes on the calling thread, and ReleasePixels() drops the pixels again while the
 * compressed bytes stay. The worker and Pixels() meet only in the shared ImageDecodeAhead, under
 * its mutex. The sprite cache has a mutex of its own.
 */
#include "engine/resources/Images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include <condition_variable>
#include <cstring>
#include <fstream>
#include <atomic>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/Workers.h"
#include "engine/resources/Resources.h"

namespace Engine {

// Whoever claims it first decodes: a worker, or the renderer's thread when it needs the pixels
// before any worker began.
struct ImageDecodeAhead {
    // Guards all the members below; it is not held while a picture is being decoded.
    std::mutex mutex;
    std::condition_variable finishedSignal;
    // Set once and never cleared, so at most one side decodes on behalf of this record.
    bool claimed = false;
    bool finished = false;
    bool ok = false;
    // The pixels went to one copy of the picture (or it decoded for itself): any other
    // decodes for itself.
    bool taken = false;
    // Filled by the worker before `finished` is set, then moved out by the first Pixels() that
    // takes it.
    std::vector<std::uint8_t> rgba;
};

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(const std::uint8_t* data, std::size_t size) {
    return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

bool IsWebP(const std::uint8_t* data, std::size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// Pictures larger than this are refused rather than decoded (a broken or hostile header
// could otherwise ask for gigabytes).
constexpr int kMaxSide = 16384;

// Sprites by resource path. A null entry records a picture that was not found or had no usable
// header.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ImageData>> sprites;
};
Cache& C() {
    static Cache c;
    return c;
}
// Atomic because the flag is read during loads without taking the cache's mutex.
std::atomic<bool> decodeOnLoad{false};

}  // namespace

bool Images::DecodePng(const std::uint8_t* data, std::size_t size, ImageData& out) {
    // SDL takes the length as an int, so anything longer is turned away before the cast.
    if (!data || !IsPng(data, size) || size > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // The 1 hands the stream over to SDL_image, which closes it on failure as well, so it must not
    // be freed here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return false;
    // RGBA32 means the byte order R, G, B, A in memory on little- and big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    bool ok = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide;
    if (ok) {
        ImageData img;
        img.w = rgba->w;
        img.h = rgba->h;
        const std::size_t row = static_cast<std::size_t>(img.w) * 4;
        img.rgba.resize(row * static_cast<std::size_t>(img.h));
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        // Copied row by row because a surface may pad its rows: the source advances by the pitch,
        // the destination by exactly w * 4 bytes.
        for (int y = 0; y < img.h; ++y) {
            std::memcpy(img.rgba.data() + row * static_cast<std::size_t>(y),
                        src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
        }
        SDL_UnlockSurface(rgba);
        out = std::move(img);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

bool Images::TryGetWebPSize(const std::uint8_t* data, std::size_t size, int& w, int& h) {
    if (!data || !IsWebP(data, size)) return false;
    int ww = 0, hh = 0;
    // Reads the header only and applies no size limit; the callers check the range themselves.
    if (!WebPGetInfo(data, size, &ww, &hh)) return false;
    w = ww;
    h = hh;
    return true;
}

bool Images::DecodeWebP(const std::uint8_t* data, std::size_t size, ImageData& out) {
    int w = 0, h = 0;
    if (!TryGetWebPSize(data, size, w, h)) return false;
    // Checked before the buffer is allocated. At the limit a row is 16384 * 4 = 65536 bytes, so
    // the stride fits an int.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    ImageData img;
    img.w = w;
    img.h = h;
    const int stride = w * 4;
    img.rgba.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    if (!WebPDecodeRGBAInto(data, size, img.rgba.data(), img.rgba.size(), stride)) return false;
    out = std::move(img);
    return true;
}

bool Images::TryGetSize(const std::uint8_t* data, std::size_t size, int& w, int& h) {
    if (!data) return false;
    if (IsPng(data, size)) {
        // The first chunk is IHDR: length 13, then width and height, big-endian.
        if (size < 8 + 8 + 13 + 4 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        // Each byte is widened to 32 unsigned bits before the shift, since a top byte of 0x80 or
        // more would not fit a signed int. The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        auto be32 = [data](std::size_t at) {
            return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                   (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        };
        const std::uint32_t pw = be32(16), ph = be32(20);
        if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
        w = static_cast<int>(pw);
        h = static_cast<int>(ph);
        return true;
    }
    int ww = 0, hh = 0;
    if (!TryGetWebPSize(data, size, ww, hh) || ww <= 0 || hh <= 0 || ww > kMaxSide || hh > kMaxSide) return false;
    w = ww;
    h = hh;
    return true;
}

bool Images::Wrap(std::vector<std::uint8_t> bytes, ImageData& out) {
    int w = 0, h = 0;
    // Only the header is checked here. A damaged body shows up later, when Pixels() finds that it
    // does not decode.
    if (!TryGetSize(bytes.data(), bytes.size(), w, h)) return false;
    ImageData img;
    img.w = w;
    img.h = h;
    img.encoded = std::move(bytes);
    out = std::move(img);
    return true;
}

namespace {

// A body that does not match its header counts as broken too.
bool DecodeMatching(const ImageData& image, std::vector<std::uint8_t>& rgba) {
    // Reads only the compressed bytes and the size of the image, which Pixels() does not change,
    // so a worker can run this while the picture is in use. `rgba` is replaced only on a full
    // match.
    ImageData decoded;
    if (!Images::Decode(image.encoded, decoded) || decoded.w != image.w || decoded.h != image.h) return false;
    rgba = std::move(decoded.rgba);
    return true;
}

}  // namespace

const std::vector<std::uint8_t>& ImageData::Pixels() const {
    // Pixels already present are returned as they are, and a picture that failed once is not tried
    // again.
    if (rgba.empty() && !encoded.empty() && !undecodable) {
        bool ok = false;
        // Moving the pointer out makes the hand-over a one-time matter: after ReleasePixels() the
        // next call finds no worker result and decodes here.
        if (auto a = std::move(ahead)) {
            std::unique_lock lock(a->mutex);
            // Three cases follow: a worker has the job and its pixels are still there, so wait and
            // take them; they are already gone, so decode here; or no worker has begun, so claim
            // the job.
            if (a->claimed && !a->taken) {
                a->finishedSignal.wait(lock, [&] { return a->finished; });
                ok = a->ok;
                rgba = std::move(a->rgba);
                a->taken = true;
            } else if (a->claimed) {
                // The lock is released before the slow decode, so another copy or the worker is
                // not held up by it.
                lock.unlock();
                ok = DecodeMatching(*this, rgba);
            } else {
                a->claimed = true;
                // No worker will finish it: a copy decodes for itself.
                a->taken = true;
                lock.unlock();
                ok = DecodeMatching(*this, rgba);
            }
        } else {
            ok = DecodeMatching(*this, rgba);
        }
        if (!ok) undecodable = true;
    }
    return rgba;
}

void Images::DecodeAhead(const std::shared_ptr<const ImageData>& image) {
    // Nothing to do without compressed bytes, with pixels already decoded, or with a decode
    // already arranged.
    if (!image || image->encoded.empty() || !image->rgba.empty() || image->ahead) return;
    auto a = std::make_shared<ImageDecodeAhead>();
    image->ahead = a;
    // The task holds the picture and the record by shared pointers, so both outlive the decode
    // even if the cache drops the picture.
    Workers::Run([image, a] {
        {
            std::lock_guard lock(a->mutex);
            // Pixels() came first and is decoding for itself.
            if (a->claimed) return;
            a->claimed = true;
        }
        std::vector<std::uint8_t> pixels;
        const bool ok = DecodeMatching(*image, pixels);
        // SDL keeps an error message per thread, and the pool's threads are not SDL's: it
        // would never be freed.
        SDL_TLSCleanup();
        std::lock_guard lock(a->mutex);
        // Result and flag change under one lock, so a waiter that sees `finished` also sees the
        // complete pixels.
        a->ok = ok;
        a->rgba = std::move(pixels);
        a->finished = true;
        a->finishedSignal.notify_all();
    });
}

void ImageData::ReleasePixels() const {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Pixels without a compressed source stay, as they could not be made again.
    if (!encoded.empty()) std::vector<std::uint8_t>().swap(rgba);
}

bool Images::Decode(const std::uint8_t* data, std::size_t size, ImageData& out) {
    if (IsPng(data, size)) return DecodePng(data, size, out);
    if (IsWebP(data, size)) return DecodeWebP(data, size, out);
    return false;
}

// The lock is dropped while the file is read, so a slow load does not block other sprites. Two
// threads may then load the same path; emplace keeps the first entry and both callers get that
// one.
std::shared_ptr<const ImageData> Images::LoadSprite(const std::string& path) {
    auto& c = C();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.sprites.find(path);
        if (it != c.sprites.end()) return it->second;
    }
    std::shared_ptr<const ImageData> result;
    std::string file;
    if (!Resources::TryResolve(path, ResourceKind::Sprite, file)) {
        Resources::WarnOnce("sprite:" + path, "Sprite not found: " + path);
    } else {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto img = std::make_shared<ImageData>();
        if (Wrap(std::move(bytes), *img)) {
            // Must come before the picture enters the cache below, while no other thread can see
            // it.
            if (DecodeOnLoad()) DecodeAhead(img);
            result = std::move(img);
        } else {
            Resources::WarnOnce("sprite:" + path, "Sprite cannot be decoded: " + path);
        }
    }
    // A miss is cached too: the file is not probed again every frame.
    std::lock_guard lock(c.mutex);
    return c.sprites.emplace(path, result).first->second;
}

// Affects later loads only; pictures already in the cache are not decoded by this.
void Images::SetDecodeOnLoad(bool decode) { decodeOnLoad = decode; }
bool Images::DecodeOnLoad() { return decodeOnLoad; }

// Pictures still held elsewhere live on through their shared pointers; the next LoadSprite reads
// the file anew, including paths cached as missing.
void Images::ClearCache() {
    std::lock_guard lock(C().mutex);
    C().sprites.clear();
}

}  // namespace Engine
