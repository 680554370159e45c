#!/usr/bin/env python3
"""Builds content/fonts/NotoSansSC-Regular.otf, the game's Chinese and English font.

The subset holds printable ASCII, every non-ASCII character used in content/
(scenes, prefabs, any text file) and in src/ (where the translation table and
the host texts live), and a generous set of common interface characters, so
that texts added later mostly need no rebuild. It is cut from Noto Sans CJK SC
in Debian's fonts-noto-cjk with pyftsubset (Debian's fonttools); both are in
scripts/setup. The OFL licence of the font is written beside it.

Run it again whenever a new Chinese string lands: the text renderer draws a
character the subset lacks as a box and logs it once.
"""

import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
SOURCE_LICENCE = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright")
SC_INDEX = 2  # the collection's faces: JP, KR, SC, TC, HK, then the mono ones
OUTPUT = ROOT / "content/fonts/NotoSansSC-Regular.otf"
LICENCE = ROOT / "content/fonts/OFL.txt"

SCANNED = [("content", None), ("src", {".h", ".cpp"})]

COMMON = """
下一关 上一关 重试 关卡 胜利 失败 隐私政策 更多游戏 设置 开始 暂停 继续 返回 确定 取消 加载 中文 英文
提示 奖励 金币 退出 游戏 中心 成功获得奖励 获取奖励失败 视频 广告 观看 领取 免费 双倍 分享 商店 购买
加载中 请稍候 网络 错误 连接 音乐 音效 声音 振动 开 关 语言 版本 关于 帮助 排行榜 得分 分数 最高 记录
第 级 关 时间 剩余 恭喜 通关 再来一次 再玩一次 下一步 主页 菜单 选择 解锁 已解锁 未解锁 新 完成 任务
每日 签到 登录 用户 协议 同意 拒绝 是 否 好的 知道了 关闭 打开 箭 箭头 弓箭 数量 敌人 目标 前进 后退 左右
滑动 拖动 手指 点击 屏幕 准备 倒计时 秒 分钟 小时 等待 你赢了 你输了 太棒了 加油 完美 很好 继续游戏
重新开始 返回主页 个 条 次 请 您 你 我 他 的 了 在 有 和 与 或 不 没 可以 无法 正在 已经 获得 失去 使用
信息 确认 提交 保存 删除 更新 下载 安装 评分 评价 反馈 客服 联系 我们 服务 条款 儿童 家长 健康 忠告
抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。
零 一 二 三 四 五 六 七 八 九 十 百 千 万 亿 年 月 日 星期 今天 明天 昨天 大 小 多 少 高 低 快 慢 长 短
上 下 左 右 前 后 里 外 这 那 哪 什么 为 会 要 能 就 也 都 还 很 最 更 再 又 把 被 让 给 对 向 从 到 过
自动 手动 难度 简单 普通 困难 模式 挑战 无尽 经典 商城 礼包 宝箱 钻石 体力 能量 道具 皮肤 角色 升级
等级 经验 攻击 生命 速度 力量 加 减 乘 除 倍 总 共 全部 部分 结束 开启 关闭中 正常 异常 成功 失败了
"""
PUNCTUATION = "，。！？：；、“”‘’（）《》【】「」『』…—·～￥％＋－×÷＝０１２３４５６７８９　"


def characters_in(path):
    try:
        text = path.read_text(encoding="utf-8")
    except (UnicodeDecodeError, OSError):
        return set()
    return {c for c in text if ord(c) > 0x7E}


def wanted_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, suffixes in SCANNED:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.is_file() and path.suffix != ".otf" and (suffixes is None or path.suffix in suffixes):
                chars |= characters_in(path)
    chars |= {c for c in COMMON + PUNCTUATION if not c.isspace() or c == "\u3000"}
    chars.add("\ufffd")
    return sorted(chars)


def licence_text():
    lines = SOURCE_LICENCE.read_text(encoding="utf-8").splitlines()
    start = lines.index("License: SIL-1.1", lines.index("License: SIL-1.1") + 1) + 1
    body = []
    for line in lines[start:]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join(body).strip() + "\n"


def font_copyright():
    out = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import sys;from fontTools.ttLib import TTFont;"
         "print(TTFont(sys.argv[1]).get('name').getDebugName(0))", str(OUTPUT)],
        check=True, capture_output=True, text=True)
    return out.stdout.strip()


def main():
    for needed in (SOURCE, SOURCE_LICENCE):
        if not needed.exists():
            sys.exit(f"make-font: {needed} is missing; run scripts/setup (fonts-noto-cjk, fonttools)")
    chars = wanted_characters()
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(
        ["pyftsubset", str(SOURCE), f"--font-number={SC_INDEX}", f"--output-file={OUTPUT}",
         "--text=" + "".join(chars), "--layout-features=kern,liga,locl,vert", "--no-hinting",
         "--name-IDs=0,1,2,3,4,5,6,13,14", "--name-languages=*"],
        check=True)
    LICENCE.write_text(
        "The font NotoSansSC-Regular.otf in this folder is a subset of Noto Sans CJK SC.\n"
        + font_copyright() + "\n\n"
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n"
        + licence_text(), encoding="utf-8")
    print(f"make-font: {OUTPUT.relative_to(ROOT)}: {len(chars)} characters, {OUTPUT.stat().st_size // 1024} KB")


if __name__ == "__main__":
    main()
