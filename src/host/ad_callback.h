#pragma once
// The receiver of reward results in the interface form of a reward request
// (ADManager::showVideo(adc, index)): each operation gets the request's index.

namespace quiver {

class ADCallback {
public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;
    virtual void onVideoFailed(int i) = 0;
    virtual void onVideoClose(int i) = 0;
    virtual void onVideoShow(int i) = 0;
};

}  // namespace quiver
