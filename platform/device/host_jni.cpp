// The JNI adapter of the host plugin (see host_jni.h). Compiles to nothing without
// GAME_ANDROID_JNI.
#ifdef GAME_ANDROID_JNI

#include "platform/device/host_jni.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/device/host.h"

#ifndef GAME_HOST_CLASS
#define GAME_HOST_CLASS "com/example/carservice/ADManager"
#endif

namespace platform {

namespace {

// JNI's own "UTF" functions use a modified UTF-8 that mangles characters outside the basic
// plane, so texts cross as UTF-16 (platform/base/text.h: malformed input becomes U+FFFD).
std::string ToUtf8(JNIEnv* env, jstring s) {
  if (!s) return {};
  const jsize n = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) return {};
  std::string out =
      Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), std::size_t(n)));
  env->ReleaseStringChars(s, chars);
  return out;
}

// Where `nativeReply` posts: the queue of the host installed last (none once it is gone).
std::mutex gQueueMutex;
std::weak_ptr<HostReplyQueue> gQueue;

void JNICALL NativeReply(JNIEnv* env, jclass, jstring method, jstring text) {
  std::shared_ptr<HostReplyQueue> queue;
  {
    std::lock_guard lock(gQueueMutex);
    queue = gQueue.lock();
  }
  if (queue) queue->Post(ToUtf8(env, method), ToUtf8(env, text));
}

class JniHost : public HostBackend {
 public:
  JniHost(JavaVM* vm, jclass cls) : vm_(vm), class_(cls) {}
  ~JniHost() override {
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(class_);
  }

  void Attach(std::shared_ptr<HostReplyQueue> replies) override {
    {
      std::lock_guard lock(gQueueMutex);
      gQueue = replies;
    }
    HostBackend::Attach(std::move(replies));
  }

  void Call(const HostCall& call) override {
    JNIEnv* env = Env();
    if (!env) {
      Log::Warning("Host (JNI): no Java environment; call " + call.name + " dropped");
      return;
    }
    const char* signature = call.hasText ? "(Ljava/lang/String;)V" : "()V";
    jmethodID method = Method(env, call.name, signature);
    if (!method) return;
    if (call.hasText) {
      const std::u16string text = Utf8ToUtf16(call.text);
      jstring arg = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                   static_cast<jsize>(text.size()));
      if (!arg) {
        Cleared(env, call.name);
        return;
      }
      env->CallStaticVoidMethod(class_, method, arg);
      env->DeleteLocalRef(arg);
    } else {
      env->CallStaticVoidMethod(class_, method);
    }
    Cleared(env, call.name);
  }

 private:
  JNIEnv* Env() {
    JNIEnv* env = nullptr;
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
      // The NDK's jni.h takes JNIEnv** here, a JDK's takes void**.
#ifdef __ANDROID__
    if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return env;
#else
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
#endif
    return nullptr;
  }

  // Logs and clears a pending Java exception; true if there was one.
  static bool Cleared(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    Log::Warning("Host (JNI): " + what + " raised a Java exception");
    return true;
  }

  jmethodID Method(JNIEnv* env, const std::string& name, const char* signature) {
    const std::string key = name + signature;
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature);
    if (!id) {
      env->ExceptionClear();
      Log::Warning("Host (JNI): no static method " + name + signature + " on " GAME_HOST_CLASS);
    }
    methods_[key] = id;  // remembered either way: a missing method is looked up once
    return id;
  }

  JavaVM* vm_;
  jclass class_;
  std::map<std::string, jmethodID> methods_;
};

}  // namespace

bool InstallJniHost(JNIEnv* env) {
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK) {
    Log::Error("Host (JNI): no Java VM");
    return false;
  }
  jclass local = env->FindClass(GAME_HOST_CLASS);
  if (!local) {
    env->ExceptionClear();
    Log::Error("Host (JNI): no class " GAME_HOST_CLASS);
    return false;
  }
  static const JNINativeMethod kNatives[] = {
      {const_cast<char*>("nativeReply"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeReply)}};
  if (env->RegisterNatives(local, kNatives, 1) != JNI_OK) {
    env->ExceptionClear();
    Log::Error("Host (JNI): cannot register nativeReply on " GAME_HOST_CLASS);
    env->DeleteLocalRef(local);
    return false;
  }
  auto cls = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  Host::UseBackend(std::make_shared<JniHost>(vm, cls));
  return true;
}

}  // namespace platform

#endif  // GAME_ANDROID_JNI
