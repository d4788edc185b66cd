/*
 * Fetches pictures on one worker thread and answers on the main thread. Download queues a job and
 * starts the worker on first use; Run takes the jobs in order, lets Fetch get, decode and store
 * each one, and passes the result to Hand, which posts the callback to the World. The mutex guards
 * the queue and the busy and stop flags, while the atomic cancel flag reaches into a running
 * transfer.
 */
#include "engine/services/CurlPictureDownloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <SDL_image.h>
#include <SDL_rwops.h>
#include <SDL_thread.h>
#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A write may take fewer bytes than asked, so this loops until none are left and retries when a
// signal interrupts. On false, errno still holds the cause for Store to report.
bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Checks that the bytes decode as a picture; its size in width and height.
bool Decode(const std::string& bytes, int maxSide, int& width, int& height, std::string& error) {
    // The upper bound keeps the cast to int below from overflowing.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the answer is not a picture (empty)";
        return false;
    }
    // SDL reads these bytes in place, so they must stay alive until the decode is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = std::string("cannot read the answer: ") + SDL_GetError();
        return false;
    }
    // The 1 makes SDL_image close rw even when decoding fails, so no path here has to free it.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        error = std::string("the answer is not a picture: ") + IMG_GetError();
        return false;
    }
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    // The limit is inclusive: with maxSide 4096, a 4096x4096 picture passes and a 4097x10 one
    // fails.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = fmt::format("the picture is {}x{}, larger than {} pixels a side", width, height,
                            maxSide);
        return false;
    }
    return true;
}

// Writes bytes as `name` directly inside folder, through a temporary file and a rename. The
// final path is resolved first and must lie in the resolved folder. The final path, or "" with
// error.
fs::path Store(const fs::path& folder, const std::string& name, const std::string& bytes,
               std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the cache folder: " + ec.message();
        return {};
    }
    fs::path base = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(base, ec)) {
        error = "the cache folder is not a folder";
        return {};
    }
    // Resolving follows ".." and symbolic links, so comparing the parent and the file name shows
    // where the write would really land. A name like "../x" resolves to a different parent and is
    // refused, as is a link in the folder that points to another file.
    fs::path target = fs::weakly_canonical(base / name, ec);
    if (ec || target.parent_path() != base || target.filename() != fs::path(name)) {
        error = "the cache name would leave the cache folder";
        return {};
    }
    // The process id keeps two programs sharing the folder apart, and the counter keeps calls
    // within one program apart. It is atomic because Fetch may run on any thread.
    static std::atomic<unsigned> counter{0};
    fs::path temp =
        base / fmt::format(".part-{}-{}-{}", static_cast<long>(::getpid()), counter++, name);
    // O_EXCL makes the open fail if the name already exists, so no other file is overwritten. The
    // temporary file sits in the target's own folder, which keeps the later rename within one file
    // system.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = std::string("cannot create a file in the cache folder: ") + std::strerror(errno);
        return {};
    }
    bool written = WriteAll(fd, bytes);
    // Saved at once because close may change errno.
    int writeErrno = errno;
    // Close can report a delayed write error, so it counts as a failure too; an earlier write
    // error keeps precedence as the reported cause.
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        error = std::string("cannot write to the cache folder: ") + std::strerror(writeErrno);
        return {};
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int renameErrno = errno;
        ::unlink(temp.c_str());
        error = std::string("cannot store the picture in the cache folder: ") +
                std::strerror(renameErrno);
        return {};
    }
    return target;
}

}  // namespace

CurlPictureDownloader::CurlPictureDownloader(World& world, std::filesystem::path cacheFolder,
                                             PictureDownloadSettings settings)
    : world_(world), cacheFolder_(std::move(cacheFolder)), settings_(settings) {}

// Setting stop_ under the mutex keeps the worker from missing it between its check and its wait.
// Callbacks of the dropped jobs are not called. The join comes before any member is destroyed,
// since the worker uses them until it returns.
CurlPictureDownloader::~CurlPictureDownloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    cancel_ = true;
    wake_.notify_all();
    if (worker_) SDL_WaitThread(worker_, nullptr);
}

// worker_ is read and set without the lock, so calls must come from one thread. A refused address
// skips the job queue and may therefore be answered before downloads asked for earlier.
void CurlPictureDownloader::Download(std::string url, std::string cacheKey, Done done) {
    if (std::string why = WebRequest::Refusal(url); !why.empty()) {
        DownloadedPicture refused;
        refused.error = why;
        Hand(Job{std::move(url), std::move(cacheKey), std::move(done)}, std::move(refused));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{std::move(url), std::move(cacheKey), std::move(done)});
        // Set under the same lock as the push, so WaitForWorker can't see a queued job and an idle
        // worker together.
        busy_ = true;
    }
    if (!worker_) {
        worker_ = SDL_CreateThread(&CurlPictureDownloader::RunWorker, "pictures", this);
        if (!worker_) {
            const std::string why = SDL_GetError();
            // The jobs are taken out under the lock but answered outside it. worker_ stays null,
            // so the next Download tries again to start a thread.
            std::deque<Job> jobs;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                jobs.swap(jobs_);
                busy_ = false;
            }
            for (Job& job : jobs) {
                DownloadedPicture failed;
                failed.error = "cannot start a thread: " + why;
                Hand(std::move(job), std::move(failed));
            }
            return;
        }
    }
    wake_.notify_one();
}

// True means the answers have been posted, not that their callbacks have run. It returns at once
// if no download is outstanding.
bool CurlPictureDownloader::WaitForWorker(double timeoutSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [this] { return !busy_; });
}

int CurlPictureDownloader::RunWorker(void* self) {
    static_cast<CurlPictureDownloader*>(self)->Run();
    return 0;
}

void CurlPictureDownloader::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Stopping wins over jobs still in the queue.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        DownloadedPicture picture;
        // An exception must not leave the thread function, so it becomes a failed picture and the
        // caller still gets an answer.
        try {
            picture = Fetch(job.url, job.cacheKey, cacheFolder_, settings_, &cancel_);
        } catch (const std::exception& e) {
            picture = DownloadedPicture{};
            picture.error = e.what();
        }
        try {
            Hand(std::move(job), std::move(picture));
        } catch (const std::exception&) {
            // Out of memory: this answer cannot be handed over.
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared after the hand-over, and left set if another job arrived during the fetch.
            if (jobs_.empty()) busy_ = false;
        }
        idle_.notify_all();
    }
}

// The posted function holds a weak reference to alive_, which expires with the downloader, so a
// late answer neither logs nor calls back. It owns the job and picture and needs nothing else from
// this object.
void CurlPictureDownloader::Hand(Job job, DownloadedPicture picture) {
    std::weak_ptr<bool> alive = alive_;
    world_.PostToMainThread([alive, job = std::move(job), picture = std::move(picture)]() mutable {
        if (!alive.lock()) return;
        if (!picture.ok)
            Log::Warningf("picture {}: {}", WebRequest::MaskedUrl(job.url), picture.error);
        if (job.done) job.done(picture);
    });
}

DownloadedPicture CurlPictureDownloader::Fetch(const std::string& url, const std::string& cacheKey,
                                               const std::filesystem::path& cacheFolder,
                                               const PictureDownloadSettings& settings,
                                               const std::atomic<bool>* cancel) {
    DownloadedPicture picture;
    WebResponse response = WebRequest::Get(url, settings.web, cancel);
    if (!response.ok) {
        picture.error = std::move(response.error);
        return picture;
    }
    if (!Decode(response.body, settings.maxSide, picture.width, picture.height, picture.error))
        return picture;
    picture.file = Store(cacheFolder, SafeFileName(cacheKey), response.body, picture.error);
    // Store signals failure with an empty path.
    picture.ok = !picture.file.empty();
    // Decode has already filled in the size, so a failed store must clear it again.
    if (!picture.ok) picture.width = picture.height = 0;
    return picture;
}

}  // namespace engine
